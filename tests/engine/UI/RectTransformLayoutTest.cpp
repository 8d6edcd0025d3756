/*
 * Checks where UI elements land on the screen: small JSON scenes are loaded into the fixture's
 * world and the resulting rectangles compared in pixels, with y counted upward from the bottom
 * edge. One scene serves the table of screen sizes and also the tests for moving an element and
 * for turning screen points into element units. The others cover a rotated element, the scale
 * factor alone and a canvas tied to a camera. The screen size is shared state, which the fixture
 * puts back to 1920 x 1080.
 */
#include <gtest/gtest.h>

#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "tests/engine/UI/UiFixture.h"

using namespace engine;

namespace {

// A canvas that scales with the screen's height over a 1920 x 1080 reference, with one
// element for each kind of anchoring.
const char* layoutScene = R"({"objects": [
  {"name": "UI", "components": [
     {"type": "Canvas"},
     {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}}],
   "children": [
     {"name": "TopLeft", "components": [{"type": "RectTransform", "fields":
        {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 100], "anchoredPosition": [20, -30]}}]},
     {"name": "Stretch", "components": [{"type": "RectTransform", "fields":
        {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]}}],
      "children": [
        {"name": "Footer", "components": [{"type": "RectTransform", "fields":
           {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 80], "anchoredPosition": [0, 10]}}]}]},
     {"name": "BottomRight", "components": [{"type": "RectTransform", "fields":
        {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [300, 50]}}]},
     {"name": "Centre", "components": [{"type": "RectTransform", "fields":
        {"sizeDelta": [100, 100], "anchoredPosition": [50, 0]}}]},
     {"name": "Scaled", "scale": [2, 2, 1], "components": [{"type": "RectTransform", "fields":
        {"pivot": [0, 0], "sizeDelta": [50, 50]}}]}
   ]}
]})";

// One expected result: the screen size, the element's path below "UI", and its rectangle in screen
// pixels with (x, y) as the bottom-left corner.
struct LayoutCase {
    int width, height;
    const char* element;
    Rect screen;
};

// The scale is height / 1080, because matchWidthOrHeight is 1. At 1280 x 720 it is 2/3, so TopLeft
// has its top at 720 - 30 * 2/3 = 700 and its bottom 66.667 lower, at 633.333. At 2400 x 1080 the
// scale stays 1 and only the anchors react to the extra width: Stretch grows to 2400 - 40 = 2360.
// Scaled doubles its 50 units about its bottom-left pivot, which sits on the screen's middle.
const LayoutCase layoutCases[] = {
    {1920, 1080, "TopLeft", {20, 950, 200, 100}},
    {1920, 1080, "Stretch", {20, 20, 1880, 1040}},
    {1920, 1080, "Stretch/Footer", {20, 30, 1880, 80}},
    {1920, 1080, "BottomRight", {1620, 0, 300, 50}},
    {1920, 1080, "Centre", {960, 490, 100, 100}},
    {1920, 1080, "Scaled", {960, 540, 100, 100}},
    {1280, 720, "TopLeft", {13.333f, 633.333f, 133.333f, 66.667f}},
    {1280, 720, "Stretch", {13.333f, 13.333f, 1253.333f, 693.333f}},
    {1280, 720, "Stretch/Footer", {13.333f, 20, 1253.333f, 53.333f}},
    {1280, 720, "BottomRight", {1080, 0, 200, 33.333f}},
    {1280, 720, "Centre", {640, 326.667f, 66.667f, 66.667f}},
    {2400, 1080, "TopLeft", {20, 950, 200, 100}},
    {2400, 1080, "Stretch", {20, 20, 2360, 1040}},
    {2400, 1080, "Stretch/Footer", {20, 30, 2360, 80}},
    {2400, 1080, "BottomRight", {2100, 0, 300, 50}},
    {2400, 1080, "Centre", {1200, 490, 100, 100}},
    {2400, 1080, "Scaled", {1200, 540, 100, 100}},
    {1024, 768, "TopLeft", {14.222f, 675.556f, 142.222f, 71.111f}},
    {1024, 768, "Stretch", {14.222f, 14.222f, 995.556f, 739.556f}},
    {1024, 768, "Stretch/Footer", {14.222f, 21.333f, 995.556f, 56.889f}},
    {1024, 768, "BottomRight", {810.667f, 0, 213.333f, 35.556f}},
    {1024, 768, "Centre", {512, 348.444f, 71.111f, 71.111f}},
    {1024, 768, "Scaled", {512, 384, 71.111f, 71.111f}},
};

}  // namespace

using RectTransformLayout = UiTest;

TEST_F(RectTransformLayout, PlacesAnchoredElementsOnEachScreenSize) {
    tw.loadSceneText(layoutScene);
    for (const LayoutCase& c : layoutCases) {
        // The scene is loaded once and no frame is stepped between sizes, so screenRect() has to
        // answer for the new size straight away.
        Screen::setFixedSize(c.width, c.height);
        std::string what = std::string(c.element) + " on " + std::to_string(c.width) + "x" + std::to_string(c.height);
        expectRect(component<RectTransform>(std::string("UI/") + c.element).screenRect(), c.screen, what);
    }
}

TEST_F(RectTransformLayout, AnchoredPositionMovesTheElementAtOnce) {
    tw.loadSceneText(layoutScene);
    auto& rt = component<RectTransform>("UI/TopLeft");
    // The pivot is the top-left corner, so it goes to (120, 1080 - 230 = 850) and the bottom of
    // the 100 tall element to y = 750.
    rt.setAnchoredPosition({120, -230});
    EXPECT_EQ(rt.anchoredPosition(), Vector2(120, -230));
    expectRect(rt.screenRect(), {120, 750, 200, 100}, "moved");
    // A child follows its parent.
    component<RectTransform>("UI/Stretch").setAnchoredPosition({0, 100});
    // The footer stood at y = 30 before; raising its parent by 100 gives 130, with the width
    // untouched.
    expectRect(component<RectTransform>("UI/Stretch/Footer").screenRect(), {20, 130, 1880, 80}, "footer of the moved parent");
}

TEST_F(RectTransformLayout, ScreenPointsComeBackInTheElementsOwnUnits) {
    tw.loadSceneText(layoutScene);
    // The scale is 2/3 here, so the element covers x 13.333..146.667 and y 633.333..700. The
    // bottom-right corner is (133.333, -66.667) pixels from the pivot, and dividing by 2/3 gives
    // (200, -100).
    Screen::setFixedSize(1280, 720);
    auto& rt = component<RectTransform>("UI/TopLeft");
    Vector2 local;
    // The pivot is the top-left corner; the bottom-right corner is (200, -100) from it.
    ASSERT_TRUE(rt.screenPointToLocal({13.333f + 133.333f, 633.333f}, local));
    EXPECT_NEAR(local.x, 200, 1e-2);
    EXPECT_NEAR(local.y, -100, 1e-2);
    EXPECT_TRUE(rt.containsScreenPoint({20, 650}));
    EXPECT_FALSE(rt.containsScreenPoint({20, 600}));
}

TEST_F(RectTransformLayout, TurnedElementHitsByItsTurnedShape) {
    tw.loadSceneText(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "rotation": [0, 0, 90], "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 20]}}]}]}]})");
    auto& bar = component<RectTransform>("UI/Bar");
    // Standing upright now: 20 wide, 400 tall around the screen's middle.
    EXPECT_TRUE(bar.containsScreenPoint({960, 540 + 150}));
    // This point lies inside the unturned 400 x 20 bar, which would reach x = 1160, so a hit test
    // that ignored the rotation would fail here.
    EXPECT_FALSE(bar.containsScreenPoint({960 + 150, 540}));
    expectRect(bar.screenRect(), {950, 340, 20, 400}, "turned bar");
}

struct ScaleCase {
    UiScaleMode mode;
    float match;
    int width, height;
    float factor;
};

TEST(CanvasScaler, FactorFollowsTheChosenSide) {
    const ScaleCase cases[] = {
        {UiScaleMode::ScaleWithScreenSize, 0, 1920, 1080, 1},
        {UiScaleMode::ScaleWithScreenSize, 0, 1024, 768, 0.533333f},
        {UiScaleMode::ScaleWithScreenSize, 1, 1024, 768, 0.711111f},
        {UiScaleMode::ScaleWithScreenSize, 0.5f, 2400, 1080, 1.118034f},   // the geometric mean of 1.25 and 1
        {UiScaleMode::ScaleWithScreenSize, 0.5f, 3840, 540, 1},            // twice as wide, half as tall
        {UiScaleMode::ConstantPixelSize, 0.5f, 3840, 2160, 1},
    };
    for (const ScaleCase& c : cases) {
        CanvasScaler s;
        s.uiScaleMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.factorFor({float(c.width), float(c.height)}), c.factor, 1e-5) << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST_F(RectTransformLayout, CameraCanvasFillsTheLetterboxedViewport) {
    Screen::setFixedSize(2400, 1080);
    tw.loadSceneText(R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "fields": {"rect": [0.1, 0, 0.8, 1]}}]},
      {"name": "UI", "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "worldCamera": "Cam"}},
                                     {"type": "CanvasScaler"}],
       "children": [{"name": "TopLeft", "components": [{"type": "RectTransform", "fields":
          {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 100], "anchoredPosition": [20, -30]}}]}]}
    ]})");
    auto& canvas = component<Canvas>("UI");
    // The viewport starts at 0.1 * 2400 = 240 and is 0.8 * 2400 = 1920 wide. Both its sides equal
    // the reference size, so the factor is 1 whichever side is matched, and the element's x
    // becomes 240 + 20 = 260.
    expectRect(canvas.pixelRect(), {240, 0, 1920, 1080}, "canvas area");
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1);
    expectRect(component<RectTransform>("UI/TopLeft").screenRect(), {260, 950, 200, 100}, "element");
    // Without its camera the canvas covers the whole screen.
    object("Cam").setActive(false);
    expectRect(canvas.pixelRect(), {0, 0, 2400, 1080}, "fallback area");
}
