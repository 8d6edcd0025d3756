/*
 * Checks how a blinker changes the colour of the sprite on its own object over time. Caret::make
 * loads a scene with one such object and keeps its blinker and sprite; the tests then switch
 * blinking on or off, let time pass and compare colours. Some colours are compared before any
 * step, because the blinker has to set them as soon as the scene is loaded or it is enabled.
 */
#include "framework/MathUtil/Blinker.h"

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::MathUtil;
using engine::Color;

namespace {
constexpr Color FULL{1, 1, 1, 1};
constexpr Color DIM{1, 1, 1, 0.8f};

struct Caret : ::testing::Test {
    TestWorld t;
    Blinker* blinker = nullptr;
    engine::SpriteRenderer* sprite = nullptr;

    void make(const std::string& fields = "") {
        // The sprite starts in a colour that is neither FULL nor DIM, so finding one of them
        // proves that the blinker set it.
        auto roots = t.loadSceneText(R"({"objects": [{"name": "Caret", "components": [{"type": "SpriteRenderer", "fields": {"color": "#FF000080"}},
                                       {"type": "Blinker", "fields": {)" + fields + "}}]}]}");
        blinker = roots[0]->getComponent<Blinker>();
        sprite = roots[0]->getComponent<engine::SpriteRenderer>();
    }
};
}  // namespace

TEST_F(Caret, ShowsItsFullColourAtOnceAndStaysSoWhileNotBlinking) {
    make();
    EXPECT_EQ(blinker->blinkerRenderer.get(), sprite) << "its own sprite";
    EXPECT_EQ(sprite->color, FULL);
    t.stepSeconds(1);
    EXPECT_EQ(sprite->color, FULL);
}

TEST_F(Caret, AlternatesBetweenItsTwoColoursEveryBlinkDuration) {
    make();
    t.step();
    blinker->blink = true;
    t.step();
    EXPECT_EQ(sprite->color, DIM) << "at the end of the frame in which blinking began";
    // The times stay clear of the switch itself: still dim after 0.25 seconds, full after 0.35,
    // dim again after 0.65.
    t.stepSeconds(0.25);
    EXPECT_EQ(sprite->color, DIM);
    t.stepSeconds(0.1);
    EXPECT_EQ(sprite->color, FULL);
    t.stepSeconds(0.3);
    EXPECT_EQ(sprite->color, DIM);
    blinker->blink = false;
    t.stepSeconds(1);
    // Either colour is fine here; what counts is that it no longer changes.
    Color held = sprite->color;
    t.stepSeconds(1);
    EXPECT_EQ(sprite->color, held) << "it stops where it was";
}

TEST_F(Caret, HiddenWhileOffItShowsTheFullColourFirstWhenItStarts) {
    make(R"("hideAfterDisplay": true)");
    t.step();
    EXPECT_EQ(sprite->color, Color::clear());
    blinker->blink = true;
    t.step();
    EXPECT_EQ(sprite->color, FULL);
    t.stepSeconds(0.35);
    EXPECT_EQ(sprite->color, DIM);
}

TEST_F(Caret, StartsAfreshWhenEnabledAgainAndStopsWhenDestroyed) {
    make(R"("blink": true)");
    EXPECT_EQ(sprite->color, DIM) << "full, then at once the first dimmed phase";
    t.stepSeconds(0.35);
    EXPECT_EQ(sprite->color, FULL);
    blinker->setEnabled(false);
    EXPECT_TRUE(blinker->needsReactivation);
    blinker->setEnabled(true);
    EXPECT_FALSE(blinker->needsReactivation);
    EXPECT_EQ(sprite->color, DIM);
    // The phase is counted from the moment of enabling, so the time that ran before is not carried
    // over.
    t.stepSeconds(0.25);
    EXPECT_EQ(sprite->color, DIM) << "a whole new phase";
    // Destroys only the component, not the object, so the sprite can still be read afterwards.
    t.world.destroy(*blinker);
    t.step();
    Color left = sprite->color;
    t.stepSeconds(1);
    EXPECT_EQ(sprite->color, left) << "no blinking once it is gone";
}
