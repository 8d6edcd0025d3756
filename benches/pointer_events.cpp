// The pointer processor's cost per frame with 200 reacting objects.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Physics/BoxCollider2D.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/Render/SpriteRenderer.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Events/MouseEventSystem.h"

using namespace engine;
using namespace OskUtils::Events;

namespace {

int heard = 0;

InputSystem& addInput(World& w) {
    auto input = std::make_unique<InputSystem>();
    InputSystem& in = *input;
    w.addSubsystem(std::move(input));
    GameObject& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    cam.addComponent<Camera>();
    return in;
}

void reacting(World& w, Vector2 at, Vector2 size, int i) {
    GameObject& go = w.createObject("Piece" + std::to_string(i));
    go.transform().setPosition(at);
    go.addComponent<BoxCollider2D>().size = size;
    auto& r = go.addComponent<SpriteRenderer>();
    r.sortingLayerName = "Layer" + std::to_string(i % 10);
    r.sortingOrder = i / 10;
    go.addComponent<MouseEventSystem>().MouseEvent.add([](GameObject*, MouseEventType) { ++heard; });
}

// 200 pieces on top of each other in the middle of the screen: every pick sorts 200 hits.
void stack(World& w) {
    for (int i = 0; i < 200; ++i) reacting(w, {float(i % 7) * 0.05f, float(i % 5) * 0.05f}, {4, 4}, i);
}

// 200 pieces side by side over the screen (20 x 10 cells of 0.9 x 0.9 units).
void grid(World& w) {
    for (int i = 0; i < 200; ++i) reacting(w, {-9.5f + float(i % 20), -4.5f + float(i / 20)}, {0.9f, 0.9f}, i);
}

InputEvent at(InputEvent::Kind kind, Vector2 p) { return InputEvent{kind, p}; }

// Each frame the pointer moves; every fourth frame it goes down, two frames later up, so
// that downs, holds, releases with clicks and hover all come round.
void drive(benchmark::State& state, void (*populate)(World&), bool hover, bool capture, Vector2 from, Vector2 step) {
    Screen::setFixedSize(1920, 1080);
    World w;
    InputSystem& in = addInput(w);
    populate(w);
    MouseEventProccessor& p = MouseEventProccessor::Instance();
    p.captureMouseMouveEvents = hover;
    if (!capture) p.setCaptureEvents(false);
    in.push(at(InputEvent::Kind::MouseMove, from));
    w.step();
    int i = 0;
    for (auto _ : state) {
        Vector2 pos{from.x + step.x * float(i % 40), from.y + step.y * float(i % 40)};
        InputEvent::Kind kind = i % 4 == 0 ? InputEvent::Kind::MouseDown : i % 4 == 2 ? InputEvent::Kind::MouseUp : InputEvent::Kind::MouseMove;
        in.push(at(kind, pos));
        w.step();
        ++i;
    }
    benchmark::DoNotOptimize(heard);
}

}  // namespace

static void FrameOverAStackOf200WithHover(benchmark::State& s) { drive(s, stack, true, true, {900, 500}, {3, 2}); }
BENCHMARK(FrameOverAStackOf200WithHover);

static void FrameOverAStackOf200WithoutHover(benchmark::State& s) { drive(s, stack, false, true, {900, 500}, {3, 2}); }
BENCHMARK(FrameOverAStackOf200WithoutHover);

static void FrameAcrossAGridOf200WithHover(benchmark::State& s) { drive(s, grid, true, true, {50, 60}, {45, 24}); }
BENCHMARK(FrameAcrossAGridOf200WithHover);

// The same worlds with the processor switched off: what the frame costs without it.
static void FrameOverAStackOf200Off(benchmark::State& s) { drive(s, stack, true, false, {900, 500}, {3, 2}); }
BENCHMARK(FrameOverAStackOf200Off);

static void FrameAcrossAGridOf200Off(benchmark::State& s) { drive(s, grid, true, false, {50, 60}, {45, 24}); }
BENCHMARK(FrameAcrossAGridOf200Off);

int main(int argc, char** argv) {
    Console::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
