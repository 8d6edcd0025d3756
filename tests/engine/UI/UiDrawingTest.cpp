/*
 * Renders small scenes into a picture and checks its pixels, so that layout, sorting, fading,
 * tinting and text are tested by what ends up on the screen. One fixture mixes a world sprite, a
 * camera canvas and an overlay canvas; the other puts an overlay on a letterboxed camera picture.
 * Tests change the scene, call frame() for a fresh picture and sample it. Picture rows count
 * downward from the top, while element rectangles and raycast points count upward from the bottom,
 * so one place has two different y values.
 */
#include <gtest/gtest.h>

#include "engine/Render/Camera.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/Texture.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/UI/UiRaycaster.h"
#include "tests/engine/Render/RenderFixture.h"

using namespace engine;

namespace {

// A 640 x 360 screen: one reference pixel of the 1920 x 1080 layouts is a third of a pixel.
// A camera at the origin shows a blue sprite of 1 x 1 unit (order 10) in the middle; a
// camera canvas (order 5) is green all over; an overlay canvas holds a red panel in the
// bottom-left corner (600 x 300 reference pixels, so 200 x 100 on the screen) and a
// white text in the top-left corner.
const char* scene = R"({"objects": [
  {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "World", "components": [{"type": "CanvasScaler"}, {"type": "Canvas",
      "fields": {"renderMode": "ScreenSpaceCamera", "worldCamera": "Cam", "sortingOrder": 5}}],
   "children": [{"name": "Backdrop", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "Image", "fields": {"color": "#00FF00"}}]}]},
  {"name": "Overlay", "components": [{"type": "CanvasScaler", "fields": {"matchWidthOrHeight": 1}}, {"type": "Canvas"}],
   "children": [
     {"name": "Panel", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [600, 300]}},
        {"type": "Image", "fields": {"color": "#FF0000"}}, {"type": "Button"}]},
     {"name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [600, 150]}},
        {"type": "Text", "fields": {"text": "Ană are mere", "fontSize": 72}}]}]}
]})";

class UiDrawing : public RenderFixture {
protected:
    UiDrawing() : RenderFixture(640, 360) {
        t.loadSceneText(scene);
        auto& sprite = t.world.createObject("Square").addComponent<SpriteRenderer>();
        sprite.sprite = Sprite::create(Texture::solid(100, 100, {0, 0, 1, 1}, "blue"));
        sprite.sortingOrder = 10;
        t.step();
    }
    GameObject& object(const char* path) { return *t.find(path); }
    static constexpr Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, black{0, 0, 0};
};

// Pixels that are brighter than the background in a region (output pixels, top-left origin).
int inkIn(const Texture& f, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color c = f.pixel(x, y);
            // All three channels must be high, so white text counts, while pure red, green and
            // blue areas don't.
            if (c.r > 0.6f && c.g > 0.6f && c.b > 0.6f) ++n;
        }
    return n;
}

}  // namespace

TEST_F(UiDrawing, OverlayPanelSitsInItsScaledCorner) {
    auto f = frame();
    // At a third of the reference size the panel covers x 0..200 and picture rows 260..360. Three
    // of the samples lie a few pixels to either side of its edges, so a wrong scale or corner
    // shows up.
    EXPECT_TRUE(near(rgb(*f, 100, 310), red)) << rgb(*f, 100, 310);
    EXPECT_TRUE(near(rgb(*f, 198, 262), red)) << rgb(*f, 198, 262);
    EXPECT_TRUE(near(rgb(*f, 203, 310), green)) << rgb(*f, 203, 310) << "right of the panel";
    EXPECT_TRUE(near(rgb(*f, 100, 256), green)) << rgb(*f, 100, 256) << "above the panel";
}

TEST_F(UiDrawing, CameraCanvasSortsWithTheSprites) {
    auto f = frame();
    EXPECT_TRUE(near(rgb(*f, 320, 180), blue)) << rgb(*f, 320, 180) << "the sprite's order is higher";
    EXPECT_TRUE(near(rgb(*f, 400, 100), green)) << rgb(*f, 400, 100);
    // The canvas was behind the sprite with 5 against 10; 20 puts it in front, which takes a new
    // frame to see.
    t.find("World")->getComponent<Canvas>()->sortingOrder = 20;
    f = frame();
    EXPECT_TRUE(near(rgb(*f, 320, 180), green)) << rgb(*f, 320, 180) << "now the canvas is in front";
}

TEST_F(UiDrawing, HiddenCanvasesDrawNothing) {
    // The two canvases are hidden in different ways, one through its object and one through its
    // component; both must stop drawing while the sprite stays.
    object("World").setActive(false);
    object("Overlay").getComponent<Canvas>()->setEnabled(false);
    auto f = frame();
    EXPECT_TRUE(near(rgb(*f, 100, 310), black)) << rgb(*f, 100, 310);
    EXPECT_TRUE(near(rgb(*f, 400, 100), black)) << rgb(*f, 400, 100);
    EXPECT_TRUE(near(rgb(*f, 320, 180), blue)) << rgb(*f, 320, 180);
}

TEST_F(UiDrawing, GroupAlphaFadesAWholeCanvas) {
    // With the green backdrop gone, the half transparent red is mixed with black: 0.5 * 255 is
    // about 128. Otherwise green would show through.
    object("World").setActive(false);
    object("Overlay").addComponent<CanvasGroup>().alpha = 0.5f;
    auto f = frame();
    EXPECT_TRUE(near(rgb(*f, 100, 310), (Rgb{128, 0, 0}))) << rgb(*f, 100, 310);
}

TEST_F(UiDrawing, ButtonStateTintsItsPanel) {
    object("World").setActive(false);
    auto& button = *object("Overlay/Panel").getComponent<Button>();
    button.colors.disabledColor = {0.5f, 0.5f, 0.5f, 1};
    button.setInteractable(false);
    auto f = frame();
    // The disabled colour multiplies the image's colour: red 1 * 0.5 gives about 128, and green
    // and blue stay 0.
    EXPECT_TRUE(near(rgb(*f, 100, 310), (Rgb{128, 0, 0}))) << rgb(*f, 100, 310);
}

TEST_F(UiDrawing, TextDrawsInsideItsRectangle) {
    object("World").setActive(false);
    auto f = frame();
    // The label's rectangle: 200 x 50 in the top-left corner.
    EXPECT_GT(inkIn(*f, 0, 0, 200, 50), 100);
    EXPECT_EQ(inkIn(*f, 0, 50, 640, 250), 0);
    // The size is in the canvas's reference units, so it stays 72 although the text is a third as
    // large on the screen.
    EXPECT_FLOAT_EQ(object("Overlay/Label").getComponent<Text>()->fontSizeUsed(), 72);
}

TEST_F(UiDrawing, OfTwoEqualOverlaysTheOneDrawnOnTopIsTheOneHit) {
    // The full-screen backdrop must be out of the way, since exactly two hits are expected at the
    // middle.
    object("World").setActive(false);
    t.loadSceneText(R"({"objects": [
      {"name": "First", "components": [{"type": "Canvas"}], "children": [{"name": "Card", "components": [
         {"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}}, {"type": "Image", "fields": {"color": "#FF0000"}}]}]},
      {"name": "Second", "components": [{"type": "Canvas"}], "children": [{"name": "Card", "components": [
         {"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}}, {"type": "Image", "fields": {"color": "#0000FF"}}]}]}]})");
    auto f = frame();
    EXPECT_TRUE(near(rgb(*f, 320, 180), blue)) << rgb(*f, 320, 180);
    auto hits = UiRaycaster::raycastAll({320, 180});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object()->path(), "Second/Card");
}

TEST_F(UiDrawing, CameraCanvasDrawsOnlyInItsOwnCamerasPass) {
    // The red panel would cover the sample at (20, 300).
    object("Overlay").setActive(false);
    // A second camera, drawn later, over the top-right quarter with a white background.
    GameObject& side = t.world.createObject("Side");
    // It stands where "Cam" stands, so the backdrop is missing from its picture only because the
    // canvas belongs to the other camera.
    side.transform().setPosition({0, 0, -10});
    auto& cam = side.addComponent<Camera>();
    cam.depth = 1;
    cam.rect = {0.5f, 0.5f, 0.5f, 0.5f};
    cam.backgroundColor = Color::white();
    auto f = frame();
    EXPECT_TRUE(near(rgb(*f, 600, 20), (Rgb{255, 255, 255}))) << rgb(*f, 600, 20);
    EXPECT_TRUE(near(rgb(*f, 20, 300), green)) << rgb(*f, 20, 300);
}

TEST_F(UiDrawing, UiTextDrawsItsEmojiInColour) {
    Text& label = *object("Overlay/Label").getComponent<Text>();
    label.text = "📖 🍎";
    label.color = {0.1f, 0.23f, 0.42f, 1};
    auto f = frame();
    // Hides the fixture's colour of the same name; here it counts red pixels.
    int red = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            Color c = f->pixel(x, y);
            // A pixel counts when red is strong and the other two channels are below 35% of it. An
            // emoji multiplied by the label's colour would have at most 0.1 red and fail; the
            // green backdrop fails too.
            red += c.r > 0.7f && c.g < 0.35f * c.r && c.b < 0.35f * c.r;
        }
    EXPECT_GT(red, 50) << "the apple is red, not a box in the text's blue";
}

namespace {
// An 800 x 600 window whose main camera shows the 16:9 picture between bars of 75 pixels.
class LetterboxedUi : public RenderFixture {
protected:
    LetterboxedUi() : RenderFixture(800, 600) {
        t.loadSceneText(R"({"objects": [
          {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
           "components": [{"type": "Camera", "fields": {"backgroundColor": "#00FF00"}}]},
          {"name": "Overlay", "components": [{"type": "CanvasScaler"}, {"type": "Canvas"}], "children": [
            {"name": "Panel", "components": [
               {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [960, 540]}},
               {"type": "Image", "fields": {"color": "#FF0000"}}, {"type": "Button"}]}]}]})");
        // The lower bar is 0.125 * 600 = 75 pixels and the picture 0.75 * 600 = 450 high; 800 x
        // 450 is 16:9.
        t.find("Cam")->getComponent<Camera>()->rect = {0, 0.125f, 1, 0.75f};
        t.step();
    }
    static constexpr Rgb red{255, 0, 0}, green{0, 255, 0}, black{0, 0, 0};
};
}  // namespace

TEST_F(LetterboxedUi, AnOverlayLaysOutOnThePictureAndScalesWithIt) {
    Canvas& canvas = *t.find("Overlay")->getComponent<Canvas>();
    // The width gives the same factor, 800 / 1920, so the match setting makes no difference.
    // Measured on the whole window's height it would be 600 / 1080 instead.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 450.0f / 1080.0f);
    EXPECT_NEAR(canvas.size().x, 1920, 0.01);
    EXPECT_NEAR(canvas.size().y, 1080, 0.01);
    auto f = frame();
    // The panel is the picture's top-left quarter: 400 x 225 pixels from (0, 75).
    EXPECT_TRUE(near(rgb(*f, 10, 80), red)) << rgb(*f, 10, 80);
    EXPECT_TRUE(near(rgb(*f, 395, 295), red)) << rgb(*f, 395, 295);
    EXPECT_TRUE(near(rgb(*f, 405, 295), green)) << rgb(*f, 405, 295);
    EXPECT_TRUE(near(rgb(*f, 10, 70), black)) << rgb(*f, 10, 70) << "the bar stays black";
    Rect r = t.find("Overlay/Panel")->getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(r.x, 0, 0.5);
    // Counted up from the bottom, the picture ends at 600 - 75 = 525, which is row 75 from the
    // top.
    EXPECT_NEAR(r.yMax(), 525, 0.5);
    EXPECT_NEAR(r.width, 400, 0.5);
    // y = 520 is row 80 of the picture, a place sampled as red above; 560 lies in the upper bar,
    // 525..600.
    auto hits = UiRaycaster::raycastAll({10, 520});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(UiRaycaster::raycastAll({10, 560}).empty()) << "nothing to hit in the bar";
}
