/*
 * Draws sprites through a camera and compares single output pixels with colours worked out by
 * hand, covering placement, layer order, tint, alpha, flipping, materials, rotation and
 * screen-space drawing. A pixel test puts one or more sprites in the world, renders with frame()
 * and samples points inside or outside the expected edges. The blue background stands for "nothing
 * drawn here". Sorting layers are a static table, so the tests that replace it call reload() at
 * the end.
 */
#include <gtest/gtest.h>

#include "engine/Render/Camera.h"
#include "engine/Render/DrawContext.h"
#include "engine/Render/Material.h"
#include "engine/Render/SortingLayer.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "tests/engine/Render/RenderFixture.h"

using namespace engine;

namespace {
class SpriteDrawing : public RenderFixture {
protected:
    SpriteDrawing() {
        GameObject& cam = t.world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();
        camera->backgroundColor = {0, 0, 1, 1};
    }
    // A square of `units` world units in one colour.
    SpriteRenderer& square(const char* name, Color c, Vector3 at, float units = 1) {
        GameObject& go = t.world.createObject(name);
        go.transform().setPosition(at);
        auto& r = go.addComponent<SpriteRenderer>();
        int px = int(units * 100);
        r.sprite = Sprite::create(Texture::solid(px, px, c, name));
        return r;
    }
    Camera* camera = nullptr;
};
}  // namespace

TEST_F(SpriteDrawing, ASpriteCoversItsWorldRectangleAt100PixelsPerUnit) {
    square("red", {1, 0, 0, 1}, {2, 1, 0});
    auto f = frame();
    // World (2, 1) is pixel (960 + 200, 540 - 100); the square spans 100 pixels.
    EXPECT_TRUE(near(rgb(*f, 1160, 440), {255, 0, 0})) << rgb(*f, 1160, 440);
    // The square covers x 1110..1210 and y 390..490: two points lie 2 or 3 pixels inside its
    // corners and two lie 5 pixels outside its sides.
    EXPECT_TRUE(near(rgb(*f, 1112, 392), {255, 0, 0}));
    EXPECT_TRUE(near(rgb(*f, 1207, 487), {255, 0, 0}));
    EXPECT_TRUE(near(rgb(*f, 1105, 440), {0, 0, 255}));
    EXPECT_TRUE(near(rgb(*f, 1215, 440), {0, 0, 255}));
}

TEST_F(SpriteDrawing, LayersOrderBeforeOrderInLayerAndTintMultiplies) {
    SortingLayer::setLayers({"Background", "Default", "foreground2"});
    auto& front = square("front", {1, 1, 1, 1}, {0, 0, 0});
    front.sortingLayerName = "foreground2";
    // The front square has the lower order, -5 against 100, so it can win only through its later
    // layer. White times the green tint gives pure green.
    front.sortingOrder = -5;
    front.color = {0, 1, 0, 1};
    auto& back = square("back", {1, 0, 0, 1}, {0.3f, 0, 0});
    back.sortingOrder = 100;
    auto f = frame();
    EXPECT_TRUE(near(rgb(*f, 960, 540), {0, 255, 0})) << rgb(*f, 960, 540);
    EXPECT_TRUE(near(rgb(*f, 1030, 540), {255, 0, 0}));  // only the back one reaches there
    back.sortingLayerName = "foreground2";
    f = frame();
    // Front covers x 910..1010 and back 940..1040, so x = 1000 is in both and shows which is on
    // top.
    EXPECT_TRUE(near(rgb(*f, 1000, 540), {255, 0, 0})) << "same layer: the higher order is on top";
    SortingLayer::reload();
}

TEST_F(SpriteDrawing, HalfAlphaBlendsWithTheBackground) {
    auto& s = square("white", {1, 1, 1, 1}, {0, 0, 0});
    s.color = {1, 1, 1, 0.5f};
    auto f = frame();
    // Half of white plus half of the blue background: 127.5 in red and green, and blue stays at
    // 255.
    EXPECT_TRUE(near(rgb(*f, 960, 540), {128, 128, 255}, 4)) << rgb(*f, 960, 540);
}

TEST_F(SpriteDrawing, FlipMirrorsThePicture) {
    auto tex = Texture::solid(100, 100, {1, 0, 0, 1}, "half");
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) tex->setPixel(x, y, {0, 1, 0, 1});
    GameObject& go = t.world.createObject("halves");
    auto& r = go.addComponent<SpriteRenderer>();
    r.sprite = Sprite::create(tex);
    auto f = frame();
    EXPECT_TRUE(near(rgb(*f, 930, 540), {255, 0, 0}));
    EXPECT_TRUE(near(rgb(*f, 990, 540), {0, 255, 0}));
    r.flipX = true;
    f = frame();
    EXPECT_TRUE(near(rgb(*f, 930, 540), {0, 255, 0}));
    EXPECT_TRUE(near(rgb(*f, 990, 540), {255, 0, 0}));
}

TEST_F(SpriteDrawing, DisabledRenderersAndInactiveObjectsDrawNothing) {
    auto& s = square("red", {1, 0, 0, 1}, {0, 0, 0});
    s.setEnabled(false);
    EXPECT_TRUE(near(rgb(*frame(), 960, 540), {0, 0, 255}));
    s.setEnabled(true);
    // Component and object have separate switches; the component is on again here, so the empty
    // frame is due to the object alone.
    s.gameObject().setActive(false);
    EXPECT_TRUE(near(rgb(*frame(), 960, 540), {0, 0, 255}));
    s.gameObject().setActive(true);
    EXPECT_TRUE(near(rgb(*frame(), 960, 540), {255, 0, 0}));
}

TEST_F(SpriteDrawing, GrayScaleMaterialBlendsByItsIntensity) {
    auto& s = square("red", {1, 0, 0, 1}, {0, 0, 0});
    s.setSharedMaterial(Material::load("Sprites/GrayScale"));
    struct Case {
        float amount;
        RenderFixture::Rgb expected;
    };
    // Red's gray is 0.299 * 255 = 76.
    for (Case c : {Case{0, {255, 0, 0}}, Case{1, {76, 76, 76}}, Case{0.5f, {166, 38, 38}}}) {
        s.material().setFloat("_EffectAmount", c.amount);
        auto f = frame();
        EXPECT_TRUE(near(rgb(*f, 960, 540), c.expected, 4)) << "amount " << c.amount << ": " << rgb(*f, 960, 540);
    }
}

TEST_F(SpriteDrawing, OwnMaterialInstancesKeepTheirOwnAmount) {
    auto& a = square("a", {1, 0, 0, 1}, {-1, 0, 0});
    auto& b = square("b", {1, 0, 0, 1}, {1, 0, 0});
    auto gray = Material::load("Sprites/GrayScale");
    a.setSharedMaterial(gray);
    b.setSharedMaterial(gray);
    // Both renderers start from the same shared material. material() must give each its own copy:
    // with a common one the later 0 would turn both squares red.
    a.material().setFloat("_EffectAmount", 1);
    b.material().setFloat("_EffectAmount", 0);
    auto f = frame();
    EXPECT_TRUE(near(rgb(*f, 860, 540), {76, 76, 76}, 4));
    EXPECT_TRUE(near(rgb(*f, 1060, 540), {255, 0, 0}, 4));
}

TEST_F(SpriteDrawing, ARotatedSpriteTurnsAboutItsPivot) {
    auto& s = square("bar", {1, 0, 0, 1}, {0, 0, 0});
    s.sprite = Sprite::create(Texture::solid(300, 40, {1, 0, 0, 1}, "bar"));
    s.transform().setEulerAngles({0, 0, 90});
    auto f = frame();
    // Turned by 90 degrees the bar covers x 940..980 and y 390..690. The first point is inside
    // only when turned, the second only when not.
    EXPECT_TRUE(near(rgb(*f, 960, 420), {255, 0, 0})) << rgb(*f, 960, 420);
    EXPECT_TRUE(near(rgb(*f, 1080, 540), {0, 0, 255})) << rgb(*f, 1080, 540);
}

TEST_F(SpriteDrawing, BoundsFollowTheTransform) {
    auto& s = square("red", {1, 0, 0, 1}, {2, 1, 0}, 2);
    s.transform().setLocalScale({2, 1, 1});
    Bounds b = s.bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-4);
    EXPECT_NEAR(b.center.y, 1, 1e-4);
    // Extents are half sizes: 2 units times scale 2 is 4 wide, so 2; the height stays 2, so 1.
    EXPECT_NEAR(b.extents.x, 2, 1e-4);
    EXPECT_NEAR(b.extents.y, 1, 1e-4);
}

TEST(SortingLayers, TheContentTableOrdersTheLayersAndUnknownNamesDrawAsDefault) {
    TestWorld t;
    SortingLayer::reload();
    EXPECT_EQ(SortingLayer::indexOf("Background"), 0);
    EXPECT_EQ(SortingLayer::indexOf("Default"), 1);
    EXPECT_LT(SortingLayer::indexOf("foreground2"), SortingLayer::indexOf("foreground9"));
    EXPECT_EQ(SortingLayer::indexOf("Nowhere"), -1);
    // indexOf() reports an unknown name as -1, while drawIndex() falls back to the index of
    // Default, 1. The second call shows that the warning is not repeated for the same name.
    EXPECT_EQ(SortingLayer::drawIndex("Nowhere"), 1);
    EXPECT_EQ(SortingLayer::drawIndex("Nowhere"), 1);
    EXPECT_EQ(t.console.count(LogType::Warning, "Sorting layer 'Nowhere'"), 1);
    SortingLayer::setLayers({"Back", "Front"});
    EXPECT_EQ(SortingLayer::layers().front(), "Default") << "Default is always there";
    SortingLayer::reload();
}

namespace {
// What an overlay canvas does: draws in screen pixels from the bottom-left corner.
class Overlay : public Renderer {
public:
    bool drawsInScreenSpace() const override { return true; }
    void draw(DrawContext& ctx) override {
        // The target rectangle is in pixels counted from the bottom-left, so it covers output x
        // 10..110 and y 970..1070 of the 1080 rows.
        ctx.drawTexture(Texture::solid(1, 1, Color::white(), "px"), {0, 0, 1, 1}, {10, 10, 100, 100}, ctx.worldToScreen(),
                        {0, 1, 0, 1});
    }
};
}  // namespace

TEST_F(SpriteDrawing, ScreenSpaceRenderersDrawOverEveryCameraInScreenPixels) {
    // This square covers x 0..100 and y 980..1080, so it lies mostly under the overlay and shows
    // only at its left and bottom rim.
    auto& world = square("red", {1, 0, 0, 1}, {-9.1f, -4.9f, 0});
    world.sortingLayerName = "UI";
    t.world.createObject("overlay").addComponent<Overlay>();
    auto f = frame();
    // Screen (60, 60) from the bottom-left is output pixel (60, 1020).
    EXPECT_TRUE(near(rgb(*f, 60, 1020), {0, 255, 0})) << rgb(*f, 60, 1020);
    EXPECT_TRUE(near(rgb(*f, 60, 900), {0, 0, 255}));
    EXPECT_TRUE(near(rgb(*f, 5, 1075), {255, 0, 0})) << "the world sprite beside the overlay";
}
