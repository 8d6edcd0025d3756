/*
 * Loads sprites from PNG, SVG, emoji and atlas sources and checks their size, sharing, error lines
 * and drawn pixels. The fixture sets the test content folder and a camera in front of the origin;
 * show() puts a sprite on a new object and frame() renders the world for sampling. One world unit
 * covers 100 output pixels and the origin falls on pixel (960, 540), which is what the sampled
 * coordinates are worked out from.
 */
#include <gtest/gtest.h>

#include "engine/Platform/QualitySettings.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteAtlas.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Resources/Resources.h"
#include "tests/engine/Render/RenderFixture.h"

using namespace engine;

namespace {
const char* testContent = OSK_TEST_DIR "/engine/Render/content";

class SpriteLoading : public RenderFixture {
protected:
    SpriteLoading() {
        Resources::setContentRoot(testContent);
        GameObject& cam = t.world.createObject("cam");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    }
    ~SpriteLoading() override {
        // The quality level is static and would carry over into the next test, so the tests that
        // change it rely on this reset.
        QualitySettings::setQualityLevel(2);
        Resources::unloadAll();
    }
    SpriteRenderer& show(std::shared_ptr<Sprite> s, Vector3 at = {}) {
        GameObject& go = t.world.createObject("shown");
        go.transform().setPosition(at);
        auto& r = go.addComponent<SpriteRenderer>();
        r.sprite = std::move(s);
        return r;
    }
};
}  // namespace

TEST_F(SpriteLoading, APngMeasuresItsPixelsAtOneHundredPerUnit) {
    Resources::setContentRoot(OSK_CONTENT_DIR);
    auto s = Sprite::load("Demo/sun.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texture()->width(), 240);
    EXPECT_FLOAT_EQ(s->size().x, 2.4f);
    EXPECT_EQ(s->path(), "Demo/sun.png");
    EXPECT_EQ(Sprite::load("Demo/sun.png"), s) << "loaded once and shared";
    EXPECT_TRUE(Sprite::load("Demo/sun")) << "the extension may be left out";
}

TEST_F(SpriteLoading, SvgIsDrawnForTheQualityLevelsDensityAndKeepsItsWorldSize) {
    struct Case {
        int level;
        int pixelWidth;
    };
    // The SVG is 2 units wide at each level: level 0 gives 100 / 2 = 50 texture pixels per unit,
    // level 2 gives 200 / 2 = 100.
    for (Case c : {Case{0, 100}, Case{1, 150}, Case{2, 200}}) {
        QualitySettings::setQualityLevel(c.level);
        Resources::unloadAll();
        auto s = Sprite::load("Atlas/square.svg");
        ASSERT_TRUE(s);
        EXPECT_EQ(s->texture()->width(), c.pixelWidth) << "level " << c.level;
        EXPECT_NEAR(s->size().x, 2.0f, 1e-4);
        EXPECT_NEAR(s->size().y, 1.0f, 1e-4);
    }
}

TEST_F(SpriteLoading, ALoadedSvgIsDrawnAgainWhenTheQualityChanges) {
    QualitySettings::setQualityLevel(2);
    auto s = Sprite::load("Atlas/square.svg");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texture()->width(), 200);
    QualitySettings::setQualityLevel(0);
    EXPECT_EQ(s->texture()->width(), 100);
    EXPECT_NEAR(s->size().x, 2.0f, 1e-4);
    auto f = [&] {
        show(s);
        return frame();
    }();
    EXPECT_TRUE(near(rgb(*f, 960, 540), {255, 0, 0}));
    // The picture is 2 units wide, so it spans x 860..1060 although the texture now has only 100
    // pixels.
    EXPECT_TRUE(near(rgb(*f, 960 + 95, 540), {255, 0, 0}));
    EXPECT_TRUE(near(rgb(*f, 960 + 105, 540), {0, 0, 0}));
}

TEST_F(SpriteLoading, EmojiFiguresComeFromTheColourFont) {
    auto s = Sprite::load("emoji:🐧");
    ASSERT_TRUE(s);
    EXPECT_GT(s->texture()->width(), 100);
    EXPECT_GT(s->texture()->height(), 100);
    // A colour glyph: it has dark pixels and light ones, not one flat colour.
    bool dark = false, light = false;
    for (int y = 0; y < s->texture()->height(); ++y)
        for (int x = 0; x < s->texture()->width(); ++x) {
            Color c = s->texture()->pixel(x, y);
            // The channel sum runs from 0 to 3: below 0.6 is near black, above 2.7 near white. The
            // alpha test leaves out the transparent surroundings and soft edges.
            if (c.a > 0.9f && c.r + c.g + c.b < 0.6f) dark = true;
            if (c.a > 0.9f && c.r + c.g + c.b > 2.7f) light = true;
        }
    EXPECT_TRUE(dark && light);
}

TEST_F(SpriteLoading, AMissingPictureLogsOneLineNamingItAndDrawsNothing) {
    auto& r = show(Sprite::load("Atlas/nothing-here.png"));
    EXPECT_FALSE(r.sprite);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Sprite::load("Atlas/nothing-here.png"));
    // Four loads of the same missing path, the first one passed to show(), leave a single error
    // line, so a failed load is reported only the first time.
    EXPECT_EQ(t.console.count(LogType::Error), 1);
    EXPECT_EQ(t.console.count(LogType::Error, "Atlas/nothing-here.png"), 1);
    EXPECT_TRUE(near(rgb(*frame(), 960, 540), {0, 0, 0}));
    EXPECT_FALSE(Sprite::load("emoji:"));
}

TEST_F(SpriteLoading, AtlasSpritesByNameWithTheirRectanglesAndPivots) {
    auto atlas = SpriteAtlas::load("Atlas/strip");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteCount(), 6u);
    EXPECT_EQ(atlas->getSprite("cell2")->rect(), (Rect{100, 0, 50, 50}));
    EXPECT_FALSE(atlas->getSprite("missing"));
    EXPECT_EQ(Sprite::load("Atlas/strip#red"), atlas->getSprite("red"));
    EXPECT_EQ(atlas->getSprite("red")->path(), "Atlas/strip#red");
    // The corner pivot puts the blue cell up and to the right of its object.
    show(Sprite::load("Atlas/strip#blueCorner"));
    show(atlas->getSprite("cell1"), {-3, 0, 0});
    auto f = frame();
    // The 50-pixel cell covers x 960..1010 and y 490..540, so its middle is (985, 515); (935, 565)
    // is in the opposite quarter, and x = -3 puts cell1 at 960 - 300 = 660.
    EXPECT_TRUE(near(rgb(*f, 985, 515), {0, 0, 255})) << rgb(*f, 985, 515);
    EXPECT_TRUE(near(rgb(*f, 935, 565), {0, 0, 0}));
    EXPECT_TRUE(near(rgb(*f, 660, 540), {0, 255, 0}));
}

TEST_F(SpriteLoading, ABadAtlasEntryNamesTheFileAndTheField) {
    auto atlas = SpriteAtlas::load("Atlas/broken");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteCount(), 0u);
    EXPECT_EQ(t.console.count(LogType::Error, "Resources/Atlas/broken.json: field 'sprites[0].rect'"), 1);
}

TEST_F(SpriteLoading, TheBlackPixelMadeInCodeCoversAScaledVeil) {
    auto veil = Sprite::create(Texture::blackPixel());
    GameObject& cam = *t.find("cam");
    cam.getComponent<Camera>()->backgroundColor = {1, 1, 1, 1};
    auto& r = show(veil);
    // One pixel is 0.01 units, so the veil grows to 35.52 by 20 units, well past the 19.2 by 10.8
    // units in view. Half-clear black over white leaves 255 * 0.5, about 128, near both corners.
    r.transform().setLocalScale({3552, 2000, 1});
    r.color = {0, 0, 0, 0.5f};
    auto f = frame();
    EXPECT_TRUE(near(rgb(*f, 5, 5), {128, 128, 128}, 3));
    EXPECT_TRUE(near(rgb(*f, 1900, 1070), {128, 128, 128}, 3));
}
