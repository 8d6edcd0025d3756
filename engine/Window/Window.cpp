/*
 * Opens the application's SDL window, chooses an accelerated or a software renderer for it, and
 * answers questions about size, display modes and DPI. open is the way in: create sets SDL's
 * hints, starts video, tries the accelerated path if allowed and otherwise falls back to a plain
 * window with the software renderer. Methods such as width and id use device_ or window_
 * unchecked, relying on open to hand out only windows whose create succeeded.
 */
#include "engine/Window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/Platform/Console.h"
#include "engine/Platform/Cursor.h"
#include "engine/Render/SdlRenderDevice.h"

namespace engine {

namespace {
constexpr unsigned GL_RENDERER_NAME = 0x1F01;

// Mesa's software rasterisers are slower through GL than SDL's own software renderer.
// A GPU shows as a DRM render node; without one the GL driver could only be a software
// rasteriser, and loading it just to find that out costs some 60 MB.
bool hasRenderNode() {
    // With an error code, a missing /dev/dri gives an empty loop and so false, not an exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// Asks the current GL context, so a renderer must have been created first. When no name can be had
// the answer is false, which keeps the accelerated renderer.
bool glIsSoftware() {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const char* name = reinterpret_cast<const char*>(getString(GL_RENDERER_NAME));
    if (!name) return false;
    std::string n = name;
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
           n.find("Software") != std::string::npos || n.find("SWR") != std::string::npos;
}
}  // namespace

Window::Window(WindowOptions options) : options_(std::move(options)) {}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<Window> w(new Window(options));
    // On failure the destructor cleans up whatever create had got to.
    if (!w->create(error)) return nullptr;
    return w;
}

bool Window::createWindow(bool forGl, std::string& error) {
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (forGl) flags |= SDL_WINDOW_OPENGL;
    if (options_.headless) flags = 0;
    else if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) error = std::string("the window couldn't be opened: ") + SDL_GetError();
    return window_ != nullptr;
}

bool Window::create(std::string& error) {
    if (options_.headless) {
        // SDL picks its video driver at initialisation, so this has to come before it; the
        // override priority also beats a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        options_.renderer = RendererChoice::Software;
    }
    // The software renderer presents through the window's own framebuffer, not GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Touches are ours to turn into pointer input; SDL's own mouse copies of them would
    // count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("the video system couldn't start: ") + SDL_GetError();
        return false;
    }
    // Tells the destructor that there is a start to undo; a failed one must not be matched by a
    // quit.
    sdlStarted_ = true;

    if (options_.renderer == RendererChoice::Auto && !hasRenderNode()) {
        Console::log("No GPU (no render node in /dev/dri): drawing with the software renderer");
        options_.renderer = RendererChoice::Software;
    }
    SDL_Renderer* r = nullptr;
    if (options_.renderer != RendererChoice::Software) {
        if (!createWindow(true, error)) return false;
        r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Only Auto gives up a software GL driver; an explicit Gpu choice keeps it.
        if (r && options_.renderer == RendererChoice::Auto && glIsSoftware()) {
            Console::log("No GPU (the GL renderer is a software rasteriser): drawing with the software renderer");
            SDL_DestroyRenderer(r);
            r = nullptr;
        }
        if (r) {
            vsync_ = true;
        } else {
            if (options_.renderer == RendererChoice::Gpu)
                Console::logWarning(std::string("No accelerated renderer (") + SDL_GetError() + "); using the software renderer");
            // This window was made for GL, so the software renderer gets a new one below.
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }
    if (!r) {
        if (!createWindow(false, error)) return false;
        r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        error = std::string("no renderer could be made: ") + SDL_GetError();
        return false;
    }
    device_ = std::make_unique<SdlRenderDevice>(r);
    if (!options_.headless) {
        SDL_ShowCursor(SDL_ENABLE);
        // Back to the system's default arrow, shown.
        Cursor::setResetHandler([] {
            if (SDL_Cursor* c = SDL_GetDefaultCursor()) SDL_SetCursor(c);
            SDL_ShowCursor(SDL_ENABLE);
        });
    }
    return true;
}

Window::~Window() {
    // The handler calls SDL, so it goes before video stops.
    if (!options_.headless) Cursor::setResetHandler(nullptr);
    // The device draws through a renderer tied to window_, so it goes before the window.
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

RenderDevice& Window::device() { return *device_; }
uint32_t Window::id() const { return SDL_GetWindowID(window_); }
std::string Window::rendererName() const { return device_->name(); }

int Window::width() const { return device_->width(); }
int Window::height() const { return device_->height(); }

// The desktop fullscreen flag includes this bit, so both kinds of fullscreen count.
bool Window::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::setResolution(int w, int h, bool full) {
    if (options_.headless) {
        // No display to fill: the offscreen picture takes the asked size.
        SDL_SetWindowSize(window_, std::max(1, w), std::max(1, h));
        return;
    }
    if (full) {
        options_.width = w;
        options_.height = h;
        // Desktop fullscreen keeps the display's current mode, so w and h don't set the picture's
        // size here.
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // Fullscreen is left first so that the size and centring act on an ordinary window.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, std::max(1, w), std::max(1, h));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

std::vector<Resolution> Window::resolutions() const {
    std::vector<Resolution> out;
    // SDL gives a negative index on failure; the first display then stands in.
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        // A rate of 0 means SDL doesn't know it; 60 is assumed.
        Resolution r{m.w, m.h, m.refresh_rate ? m.refresh_rate : 60};
        // SDL can list modes that differ in pixel format alone, which would repeat entries here.
        if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
    // Smallest first, as settings lists show them.
    std::sort(out.begin(), out.end(), [](const Resolution& a, const Resolution& b) {
        // By width, then height, then rate: 1280x720 at 60, 1280x720 at 144, 1920x1080 at 60.
        return a.width != b.width ? a.width < b.width : a.height != b.height ? a.height < b.height : a.refreshRate < b.refreshRate;
    });
    // Also covers a failed mode count, which is negative and skips the loop, so the list is never
    // empty.
    if (out.empty()) out.push_back(currentResolution());
    return out;
}

Resolution Window::currentResolution() const {
    SDL_DisplayMode m{};
    if (!options_.headless && SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &m) == 0)
        return {m.w, m.h, m.refresh_rate ? m.refresh_rate : 60};
    // Headless, or when SDL can't tell, the drawing size stands in for the display's.
    return {width(), height(), 60};
}

float Window::dpi() const {
    float d = 0;
    if (SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(window_)), &d, nullptr, nullptr) == 0 && d > 0) return d;
    return 96;
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

}  // namespace engine

namespace engine {

// Applies to the whole program, not just this window.
void Window::allowScreenSaver(bool allow) {
    if (allow) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
}

}  // namespace engine
