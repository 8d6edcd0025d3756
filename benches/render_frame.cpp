// The cost of one drawn 1920 x 1080 frame on the software renderer: 200 sprites, 20
// texts and two running particle effects.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextRenderer.h"
#include "engine/Resources/Resources.h"
#include "engine/Window/Window.h"

using namespace engine;

namespace {
// Owns the window and the world of one benchmark run. The order of the members matters: the
// renderer is built on window->device(), so the window is declared first and destroyed last.
struct Scene {
    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    // Borrowed: the world owns the render system, so this pointer dangles once the world is reset.
    RenderSystem* renderer = nullptr;

    // Passing false turns on drawing only on change. The warm-up steps run in here too, so a
    // benchmark's loop starts from a filled scene.
    explicit Scene(bool drawEveryFrame) {
        Console::setQuiet(true);
        Resources::setContentRoot(OSK_CONTENT_DIR);
        WindowOptions o;
        o.headless = true;
        std::string error;
        window = Window::open(o, error);
        Screen::setBackend(window.get());
        world = std::make_unique<World>();
        world->addSubsystem(std::make_unique<InputSystem>());
        auto rs = std::make_unique<RenderSystem>(window->device());
        // Taken before the move into addSubsystem, which leaves rs empty.
        renderer = rs.get();
        renderer->setDrawOnlyOnChange(!drawEveryFrame);
        world->addSubsystem(std::move(rs));

        GameObject& cam = world->createObject("Main Camera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>().backgroundColor = {0.5f, 0.8f, 0.95f, 1};
        world->createObject("Hills").addComponent<SpriteRenderer>().sprite = Sprite::load("Demo/hills.svg");
        const char* pictures[] = {"Demo/sun.png", "emoji:🐧", "emoji:🐟", "emoji:🌻", "emoji:🏠", "emoji:⭐"};
        // The fixed seed repeats the same layout from run to run. Positions and scales are drawn
        // from this one generator in sequence, so an added or reordered draw shifts the objects
        // after it and makes timings hard to compare with earlier ones.
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> x(-9, 9), y(-5, 5), s(0.4f, 1.0f);
        // With the hills, these 199 make 200 sprites. i % 6 deals out the six pictures in turn
        // (sprite 7 gets pictures[1]), and sortingOrder runs from 0 to 198 without a tie.
        for (int i = 0; i < 199; ++i) {
            GameObject& go = world->createObject("sprite" + std::to_string(i));
            go.transform().setPosition({x(rng), y(rng), 0});
            float k = s(rng);
            go.transform().setLocalScale({k, k, 1});
            auto& r = go.addComponent<SpriteRenderer>();
            r.sprite = Sprite::load(pictures[i % 6]);
            r.sortingOrder = i;
        }
        for (int i = 0; i < 20; ++i) {
            GameObject& go = world->createObject("text" + std::to_string(i));
            go.transform().setPosition({x(rng), y(rng), 0});
            auto& t = go.addComponent<TextRenderer>();
            t.text = "Bravo! Scorul tău: " + std::to_string(i * 10);
            t.fontSize = 4;
            t.rectSize = {6, 1};
            // Odd texts get an outline and even ones none, ten of each.
            t.outlineWidth = i % 2 ? 0.08f : 0;
        }
        for (int i = 0; i < 2; ++i) {
            GameObject& go = world->createObject("fx" + std::to_string(i));
            go.transform().setPosition({i ? 5.0f : -5.0f, 0, 0});
            auto& p = go.addComponent<ParticleSystem>();
            p.looping = true;
            // At 60 particles a second living 1.5 to 2 s, an effect levels off between 90 and 120
            // live particles.
            p.rateOverTime = 60;
            p.startLifetime = {1.5f, 2};
            p.startColors = {{1, 0.25f, 0.5f, 1}, {1, 0.9f, 0.2f, 1}, {0.5f, 0.3f, 1, 1}};
            p.colorOverLifetime = {{1, 1, 1, 1}, {1, 1, 1, 0}};
        }
        // At 60 steps a second this covers 2 s, the longest lifetime set above, so births and
        // deaths have evened out before timing starts.
        for (int i = 0; i < 120; ++i) world->step();  // fill the effects, warm the caches
    }
    // The world goes first because its renderer uses the window's device. The window member is
    // destroyed after this body, so Screen has to drop its pointer here.
    ~Scene() {
        world.reset();
        Screen::setBackend(nullptr);
    }
};

void BM_RenderedFrame(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) scene.world->step();
    state.counters["drawn"] = double(scene.renderer->framesDrawn());
}
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same scene with the particle effects stopped and drawing only on change: what a
// frame costs when nothing moves.
void BM_StillFrame(benchmark::State& state) {
    Scene scene(false);
    for (ParticleSystem* p : scene.world->findObjectsOfType<ParticleSystem>()) p->stop(true);
    // An untimed step takes in the change that stopping the effects makes. The count is read after
    // it, so "drawn" covers the timed loop alone.
    scene.world->step();
    uint64_t drawn = scene.renderer->framesDrawn();
    for (auto _ : state) scene.world->step();
    state.counters["drawn"] = double(scene.renderer->framesDrawn() - drawn);
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Finding the main camera among the scene's 220 objects, which pointer and UI code do
// every frame.
void BM_MainCamera(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) benchmark::DoNotOptimize(Camera::main());
}
BENCHMARK(BM_MainCamera)->Unit(benchmark::kNanosecond);
}  // namespace

BENCHMARK_MAIN();
