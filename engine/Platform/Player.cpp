#include "engine/Platform/Player.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>

#include "engine/Audio/AudioDevice.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Input/InputScript.h"
#include "engine/Input/SdlEventTranslator.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/Heap.h"
#include "engine/Platform/ScriptRunner.h"
#include "engine/Platform/SingleInstance.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Window/FramePacer.h"
#include "engine/Window/Window.h"

namespace engine {

namespace {
// A clean quit either way; the exit code still tells a supervisor which signal it was.
void onSignal(int signal) { Application::quit(128 + signal); }

WindowOptions windowOptions(const LaunchOptions& o) {
    WindowOptions w;
    w.title = Application::productName();
    w.headless = o.headless;
    w.fullscreen = o.fullscreen.value_or(false);
    if (o.size) {
        w.width = o.size->first;
        w.height = o.size->second;
    } else if (!o.headless) {
        // A window that fits comfortably on a common desktop; fullscreen takes the screen.
        w.width = 1280;
        w.height = 720;
    }
    w.renderer = o.renderer == "gpu" ? RendererChoice::Gpu : o.renderer == "software" ? RendererChoice::Software : RendererChoice::Auto;
    return w;
}

void updateWindowSize(SdlEventTranslator& t, Window& w) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w.sdl(), &ww, &wh);
    t.setWindowSize(ww, wh, w.width(), w.height());
}

// Hands SDL's events to the input and the window's own to the application.
void pumpEvents(SdlEventTranslator& translator, Window& window, InputSystem& input, RenderSystem& renderer) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            Application::quit(0);
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    updateWindowSize(translator, window);
                    renderer.invalidate();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED: renderer.invalidate(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: Application::setFocused(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Application::setFocused(false); break;
                default: break;
            }
        }
        for (InputEvent& ie : translator.translate(e)) input.push(std::move(ie));
    }
}

// A desktop window stands still while minimised or without the focus, whatever the
// volume's run-in-background wish: a child's film must not go on unseen.
bool paused(const Window& w) {
    if (w.headless()) return false;
    uint32_t flags = SDL_GetWindowFlags(w.sdl());
    return !Application::isFocused() || (flags & SDL_WINDOW_MINIMIZED) != 0;
}

// A second start of the program asked for this window.
void bringForward(Window& w) {
    Console::log("A second start asked for the window: bringing it forward");
    if (SDL_GetWindowFlags(w.sdl()) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(w.sdl());
    SDL_RaiseWindow(w.sdl());
}

// A still screen with nothing due for a while: sleep on the event queue until the next
// routine, tween or timer is due (at most a second, for the requests that come from
// outside: a quit signal, a second start) or input comes. The sleep ends when it is due,
// not a frame before: waking early cost a frame that found it not yet due and a second
// one that ran it. False when the next frame is due soon anyway.
// A sleep this long is a screen at rest, not a pause between two moves.
constexpr double RESTING_SECONDS = 0.5;

bool sleepWhileStill(World& world, FramePacer& pacer, RenderSystem& renderer) {
    double frame = std::chrono::duration<double>(pacer.period()).count();
    double idle = world.idleFor();
    if (idle < 2 * frame) return false;
    bool resting = idle >= RESTING_SECONDS;
    if (resting) renderer.releaseWhileStill();
    Heap::setResting(resting);
    int ms = int(std::ceil(std::min(idle, 1.0) * 1000));
    SDL_WaitEventTimeout(nullptr, ms);
    Heap::setResting(false);
    world.clock().skipIdleTime();
    pacer.restart();
    return true;
}

void enterBackground(World& world, long frame, bool background) {
    Console::log(background ? "In the background at frame " + std::to_string(frame) + ": films, sounds and frames pause"
                            : "Back at frame " + std::to_string(frame) + ": films, sounds and frames go on");
    if (auto* audio = world.subsystem<AudioSystem>()) audio->device().setPaused(background);
    world.applicationPause(background);
}
}  // namespace

int Player::run(const std::function<void(World&)>& setUp) {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);
    Application::setHeadless(options_.headless);
    // The sound output opens while the window and the first scene come up.
    AudioDevice::openInBackground();

    std::string error;
    std::unique_ptr<Window> window = Window::open(windowOptions(options_), error);
    if (!window) {
        Console::logError("No window: " + error);
        return 1;
    }
    Screen::setBackend(window.get());
    Console::log("Drawing with the " + window->rendererName() + " renderer at " + std::to_string(window->width()) + "x" +
                 std::to_string(window->height()));
    int code = 0;
    {
        WorldOptions wo;
        wo.fixedClock = options_.headless;
        World world(wo);
        auto inputOwned = std::make_unique<InputSystem>();
        InputSystem& input = *inputOwned;
        world.addSubsystem(std::move(inputOwned));
        world.addSubsystem(std::make_unique<AudioSystem>());
        auto renderOwned = std::make_unique<RenderSystem>(window->device());
        RenderSystem& renderer = *renderOwned;
        world.addSubsystem(std::move(renderOwned));

        std::unique_ptr<ScriptRunner> script;
        if (!options_.script.empty()) {
            if (auto loaded = InputScript::load(options_.script))
                script = std::make_unique<ScriptRunner>(std::move(*loaded), input, &renderer, world.scenes());
            else code = 2;
        }
        bool shooting = !options_.screenshot.empty();
        if (shooting) {
            std::optional<uint64_t> frame;
            if (options_.screenshotFrame) frame = uint64_t(*options_.screenshotFrame);
            else if (!options_.screenshotTime) frame = 1;
            renderer.requestScreenshot(options_.screenshot, frame, options_.screenshotTime);
        }
        if (code == 0) setUp(world);

        SdlEventTranslator translator;
        updateWindowSize(translator, *window);
        FramePacer pacer(60.0, window->vsync());
        long frames = 0;
        int stillFrames = 0;
        bool background = false;
        while (code == 0 && !Application::quitRequested()) {
            if (options_.frames && frames >= *options_.frames) break;
            pumpEvents(translator, *window, input, renderer);
            if (Application::quitRequested()) break;
            if (!window->headless() && SingleInstance::takeRaiseRequest()) bringForward(*window);
            if (paused(*window) != background) enterBackground(world, frames, background = !background);
            if (background) {
                // Nothing to do until the window comes back: sleep on the event queue.
                SDL_WaitEventTimeout(nullptr, 250);
                pacer.restart();
                continue;
            }
            uint64_t drawnBefore = renderer.framesDrawn();
            if (script) script->poll();
            world.step();
            ++frames;
            // A screenshot run without a frame limit ends with its picture.
            if (shooting && !options_.frames && renderer.screenshotsTaken() > 0) break;
            if (options_.headless) continue;
            bool drawn = renderer.framesDrawn() != drawnBefore;
            // Two still frames in a row: what a frame's routines set is seen by the
            // next frame's updates before the loop sleeps.
            stillFrames = drawn ? 0 : stillFrames + 1;
            // A script keeps the loop awake only while it waits for a cue: its scheduled
            // steps keep the world busy by themselves (queued input, pending shots).
            bool scripted = script && !script->waitingFor().empty();
            if (stillFrames >= 2 && !scripted && sleepWhileStill(world, pacer, renderer)) continue;
            pacer.wait(drawn);
        }
        world.quit();
        if (code == 0) code = Application::exitCode();
    }
    // The sound output still opening waits to the end and says what it chose, even for a
    // run that ended before its first frame saw it open.
    AudioDevice::get();
    Screen::setBackend(nullptr);
    return code;
}

}  // namespace engine
