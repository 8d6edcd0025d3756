/*
 * Checks the finding of changed screen parts at two levels. The first tests hand pairs of draw
 * lists, or bare rectangles, to DirtyRegions and look at the rectangles that come back. The later
 * ones step a whole scene, so that the renderer draws just the changed parts, and compare the
 * screen with the same state drawn whole.
 */
#include "engine/Render/DirtyRegions.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/Render/Camera.h"
#include "engine/Render/DrawList.h"
#include "engine/Render/SdlRenderDevice.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/Texture.h"
#include "tests/engine/Render/RenderFixture.h"

using namespace engine;

namespace {
const int W = 1920, H = 1080;

void square(DrawList& list, const std::shared_ptr<Texture>& t, float x, float y, float size, Color tint = Color::white()) {
    Vector2 corners[4] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    list.quad(t, {0, 0, float(t->width()), float(t->height())}, corners, tint, BlendMode::Alpha);
}

bool covers(const std::vector<Rect>& regions, float x, float y) {
    for (const Rect& r : regions)
        if (r.contains({x, y})) return true;
    return false;
}
}  // namespace

TEST(DirtyRegions, FindTheOldAndNewPlacesOfWhatChangedAndNothingElse) {
    auto pic = Texture::solid(10, 10, {1, 0, 0, 1}, "red");
    struct Case {
        const char* what;
        std::function<void(DrawList&)> after;
        std::vector<Vector2> inside, outside;
    };
    auto base = [&](DrawList& l) {
        l.clear(Color::black());
        square(l, pic, 100, 100, 50);
        square(l, pic, 1000, 600, 50);
    };
    // Points inside must be covered by some region and points outside by none, so a case fails on
    // a missed change and also on a region that is too generous. A moved square needs both places:
    // (120, 120) to erase the old one, (320, 120) to show the new.
    Case cases[] = {
        {"nothing", base, {}, {{120, 120}, {1020, 620}}},
        {"one moved",
         [&](DrawList& l) {
             l.clear(Color::black());
             square(l, pic, 300, 100, 50);
             square(l, pic, 1000, 600, 50);
         },
         {{120, 120}, {320, 120}},
         {{1020, 620}, {220, 500}}},
        {"one tinted",
         [&](DrawList& l) {
             l.clear(Color::black());
             square(l, pic, 100, 100, 50);
             square(l, pic, 1000, 600, 50, {1, 1, 1, 0.5f});
         },
         {{1020, 620}},
         {{120, 120}}},
        {"one added in between",
         [&](DrawList& l) {
             // The new square takes second place and pushes the last one a place further, yet
             // (1020, 620) has to stay outside. Comparing the two lists place by place would
             // report that unchanged square too.
             l.clear(Color::black());
             square(l, pic, 100, 100, 50);
             square(l, pic, 500, 300, 20);
             square(l, pic, 1000, 600, 50);
         },
         {{510, 310}},
         {{120, 120}, {1020, 620}}},
        {"one gone",
         [&](DrawList& l) {
             l.clear(Color::black());
             square(l, pic, 1000, 600, 50);
         },
         {{120, 120}},
         {{1020, 620}}},
    };
    for (const Case& c : cases) {
        DrawList before, after;
        base(before);
        c.after(after);
        std::vector<Rect> regions = DirtyRegions::between(before, after, W, H);
        if (c.inside.empty()) {
            EXPECT_TRUE(regions.empty()) << c.what;
        }
        for (Vector2 p : c.inside) EXPECT_TRUE(covers(regions, p.x, p.y)) << c.what << " at " << p.x << "," << p.y;
        for (Vector2 p : c.outside) EXPECT_FALSE(covers(regions, p.x, p.y)) << c.what << " at " << p.x << "," << p.y;
    }
}

TEST(DirtyRegions, ManyOrLargeChangesBecomeTheWholeScreen) {
    auto pic = Texture::solid(10, 10, {1, 0, 0, 1}, "red");
    DrawList before, after;
    before.clear(Color::black());
    after.clear(Color::black());
    // Each square covers 810000 of the 2073600 pixels, about 39 percent, and the box around both
    // is 1700 x 1000, about 82 percent. That has to end as one region of the full screen.
    square(before, pic, 0, 0, 900);
    square(after, pic, 800, 100, 900);
    std::vector<Rect> regions = DirtyRegions::between(before, after, W, H);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0], (Rect{0, 0, float(W), float(H)}));
}

TEST(DirtyRegions, NearbyRectanglesAreJoinedAndTheirNumberIsBounded) {
    // The first rectangle ends at x = 30 and the second starts at 34. The gap of 4 is small enough
    // to join them into the box from 10 to 54, hence the width of 44.
    std::vector<Rect> near = DirtyRegions::merge({{10, 10, 20, 20}, {34, 10, 20, 20}}, W, H);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0], (Rect{10, 10, 44, 20}));
    std::vector<Rect> many;
    // Thirty small rectangles spread over three rows must come back as at most 8. Joining may add
    // area but must not lose any, so every centre is looked up afterwards.
    for (int i = 0; i < 30; ++i) many.push_back({float(i * 60), float((i % 3) * 300), 10, 10});
    std::vector<Rect> merged = DirtyRegions::merge(many, W, H);
    EXPECT_LE(merged.size(), 8u);
    for (const Rect& r : many) EXPECT_TRUE(covers(merged, r.x + 5, r.y + 5));
}

namespace {
// A screen of overlapping pictures, some at other sizes than their own.
class PartialRedraw : public RenderFixture {
protected:
    PartialRedraw() {
        GameObject& cam = t.world.createObject("cam");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>().backgroundColor = {0.2f, 0.3f, 0.8f, 1};
        auto gradient = Texture::solid(200, 120, Color::clear(), "gradient");
        // Colours change across the picture, so a part drawn shifted or at a wrong scale shows.
        // The half-clear diagonals let the pictures behind through and come out different if
        // blended twice over the same place.
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x) gradient->setPixel(x, y, {x / 200.0f, y / 120.0f, 0.5f, (x + y) % 7 == 0 ? 0.5f : 1.0f});
        // Picture i has sorting order i, so the tests choose the back or the front by index into
        // pics. Sizes run from 1 x 1 to 2.85 x 2.05.
        for (int i = 0; i < 6; ++i) {
            auto& r = t.world.createObject("pic" + std::to_string(i)).addComponent<SpriteRenderer>();
            r.sprite = Sprite::create(gradient);
            r.sortingOrder = i;
            r.transform().setPosition({-4.0f + i * 1.3f, -1.0f + (i % 2) * 0.7f, 0});
            r.transform().setLocalScale({1.0f + 0.37f * i, 1.0f + 0.21f * i, 1});
            pics.push_back(&r);
        }
    }
    // Pixels that differ by more than a rounding step between what is on the screen and
    // the same state drawn whole.
    int differences() {
        // The screen is read first, because frame() draws the scene anew and the partly drawn
        // result is the one to be judged.
        auto shown = renderer->device().readPixels();
        auto whole = frame();
        int n = 0;
        for (int y = 0; y < whole->height(); ++y)
            for (int x = 0; x < whole->width(); ++x)
                if (!near(rgb(*shown, x, y), rgb(*whole, x, y), 2)) ++n;
        return n;
    }
    std::vector<SpriteRenderer*> pics;
};
}  // namespace

TEST_F(PartialRedraw, AFrameDrawnOnlyWhereItChangedLooksLikeOneDrawnWhole) {
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes add up in this order; "show" changes something because "hide" ran just before
    // it.
    Change changes[] = {
        {"move", [&] { pics[2]->transform().setPosition({0.33f, 0.71f, 0}); }},
        {"grow", [&] { pics[3]->transform().setLocalScale({2.17f, 1.93f, 1}); }},
        {"turn", [&] { pics[1]->transform().setLocalEulerAngles({0, 0, 17}); }},
        {"tint", [&] { pics[4]->color = {1, 0.5f, 0.5f, 0.6f}; }},
        {"hide", [&] { pics[0]->setEnabled(false); }},
        {"show", [&] { pics[0]->setEnabled(true); }},
    };
    t.step(2);
    for (const Change& c : changes) {
        c.make();
        t.step();
        ASSERT_FALSE(renderer->lastRegions().empty()) << c.what;
        // A fallback to the whole screen would be one region of this full area, and the pixel
        // comparison alone would accept it.
        EXPECT_LT(renderer->lastRegions()[0].width * renderer->lastRegions()[0].height, 1920.0f * 1080.0f) << c.what;
        EXPECT_EQ(differences(), 0) << c.what;
        t.step();
    }
}

TEST_F(PartialRedraw, FramesDrawnOverTheKeptStillLayersLookLikeOnesDrawnWhole) {
    t.step(2);
    // The front picture grows and shrinks back (sizes come again); halfway a picture
    // behind it changes, so the still layers are drawn again.
    for (int i = 0; i < 16; ++i) {
        // k climbs from 0 to 8 and falls back to 1, so the sizes for 1 to 7 are each met twice. At
        // k = 0 the picture has the size the constructor gave it.
        float k = float(i < 8 ? i : 16 - i);
        pics[5]->transform().setLocalScale({2.85f + 0.05f * k, 2.05f + 0.03f * k, 1});
        if (i == 8) pics[1]->color = {1, 1, 1, 0.7f};
        t.step();
    }
    EXPECT_TRUE(static_cast<SdlRenderDevice&>(renderer->device()).hasBackdrop());
    EXPECT_EQ(differences(), 0);
}

TEST_F(PartialRedraw, AScreenAtRestLetsItsStillLayersGoAndTheNextChangeDrawsThemAgain) {
    t.step(2);
    auto grow = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            pics[5]->transform().setLocalScale({2.85f + 0.05f * float(i), 2.05f + 0.03f * float(i), 1});
            t.step();
        }
    };
    auto& device = static_cast<SdlRenderDevice&>(renderer->device());
    grow(0, 6);
    ASSERT_TRUE(device.hasBackdrop());
    renderer->releaseWhileStill();
    EXPECT_FALSE(device.hasBackdrop());
    grow(6, 12);
    EXPECT_TRUE(device.hasBackdrop());
    EXPECT_EQ(differences(), 0);
}
