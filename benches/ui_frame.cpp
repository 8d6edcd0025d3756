// The UI's cost per frame: hit testing, hover and press handling over a busy screen.
#include <benchmark/benchmark.h>

#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Console.h"
#include "engine/Render/Camera.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"

using namespace engine;

namespace {

// 300 world sprites, and an overlay canvas with a 10 x 10 grid of labelled buttons.
InputSystem& populate(World& w) {
    // The world takes ownership of the input system, so the returned reference is good only as
    // long as w lives.
    auto input = std::make_unique<InputSystem>();
    InputSystem& in = *input;
    w.addSubsystem(std::move(input));
    w.createObject("Cam").addComponent<Camera>();
    for (int i = 0; i < 300; ++i) w.createObject("Sprite").addComponent<SpriteRenderer>();
    GameObject& canvas = w.createObject("UI");
    canvas.addComponent<Canvas>();
    canvas.addComponent<CanvasScaler>();
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col) {
            GameObject& b = w.createObject("Button", &canvas.transform());
            auto& rt = b.addComponent<RectTransform>();
            rt.setAnchors({0, 0}, {0, 0});
            rt.setPivot({0, 0});
            rt.setSizeDelta({180, 100});
            // Buttons of 180 x 100 at a pitch of 190 x 105 leave gaps of 10 and 5. The last one
            // ends at 9 * 190 + 180 = 1890 by 9 * 105 + 100 = 1045, inside a 1920 x 1080 canvas.
            rt.setAnchoredPosition({float(col) * 190, float(row) * 105});
            b.addComponent<Image>();
            b.addComponent<Button>();
            GameObject& label = w.createObject("Label", &b.transform());
            auto& lrt = label.addComponent<RectTransform>();
            // Anchors at opposite corners with a zero size delta stretch the label over its whole
            // button.
            lrt.setAnchors({0, 0}, {1, 1});
            lrt.setSizeDelta({0, 0});
            auto& t = label.addComponent<Text>();
            t.text = "Buton";
            // The label covers the button, so it is taken out of hit testing and the pointer finds
            // the button's image instead.
            t.raycastTarget = false;
        }
    // The first frame after building the scene runs here, outside the timed loops.
    w.step();
    return in;
}

InputEvent at(InputEvent::Kind kind, Vector2 p) {
    InputEvent e;
    e.kind = kind;
    e.position = p;
    return e;
}

}  // namespace

static void FrameWithThePointerMovingOverAHundredButtons(benchmark::State& state) {
    World w;
    InputSystem& in = populate(w);
    int i = 0;
    for (auto _ : state) {
        // One button further each frame, row by row, starting over after 100 frames. For i = 37
        // the column is 7 and the row 3, giving (1380, 365), which is 50 units in from that
        // button's corner at (1330, 315). Hover therefore changes with each frame.
        in.push(at(InputEvent::Kind::MouseMove, {float(i % 10) * 190 + 50, float((i / 10) % 10) * 105 + 50}));
        w.step();
        ++i;
    }
}
BENCHMARK(FrameWithThePointerMovingOverAHundredButtons);

static void FrameWithClicksOnAHundredButtons(benchmark::State& state) {
    World w;
    InputSystem& in = populate(w);
    int i = 0;
    for (auto _ : state) {
        Vector2 p{float(i % 10) * 190 + 50, float((i / 10) % 10) * 105 + 50};
        in.push(at(i % 2 ? InputEvent::Kind::MouseUp : InputEvent::Kind::MouseDown, p));
        w.step();
        ++i;
    }
}
BENCHMARK(FrameWithClicksOnAHundredButtons);

// The baseline for the two benchmarks above: the same camera, 300 sprites and a moving pointer,
// but no canvas. The difference in time is what the UI adds.
static void FrameWithoutUi(benchmark::State& state) {
    World w;
    auto input = std::make_unique<InputSystem>();
    InputSystem& in = *input;
    w.addSubsystem(std::move(input));
    w.createObject("Cam").addComponent<Camera>();
    for (int i = 0; i < 300; ++i) w.createObject("Sprite").addComponent<SpriteRenderer>();
    int i = 0;
    for (auto _ : state) {
        in.push(at(InputEvent::Kind::MouseMove, {float(i % 10) * 190 + 50, 50}));
        w.step();
        ++i;
    }
}
BENCHMARK(FrameWithoutUi);

// Written out instead of BENCHMARK_MAIN so that the console is quiet before the first world is
// built.
int main(int argc, char** argv) {
    Console::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
