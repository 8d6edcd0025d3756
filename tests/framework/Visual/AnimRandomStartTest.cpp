/*
 * Checks the random delay before a sprite animation runs: AnimRandomStart picks whole seconds into
 * ActualStartTime as the scene loads and keeps the animation disabled until that much game time
 * has passed. The scenes are built as JSON text, so the tests can vary the bounds and the order of
 * the two components. The upper bound is exclusive, which lets a test fix the delay by giving
 * neighbouring bounds.
 */
#include "framework/Visual/AnimRandomStart.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Render/SpriteAnimation.h"
#include "engine/Render/SpriteRenderer.h"
#include "framework/Common/RandomInt.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Visual;

namespace {
// A looping animation of three frames, held by a random start; the random start listed
// first or last on the object.
std::string animatedScene(int minStart, int maxStart, bool randomStartFirst) {
    std::string randomStart = R"({"type": "AnimRandomStart", "fields": {"MinStartTime": )" + std::to_string(minStart) +
                              R"(, "MaxStartTime": )" + std::to_string(maxStart) + "}}";
    std::string anim = R"({"type": "SpriteAnimation", "fields": {"frameRate": 10}})";
    return R"({"objects": [{"name": "Fish", "components": [{"type": "SpriteRenderer"}, )" +
           (randomStartFirst ? randomStart + ", " + anim : anim + ", " + randomStart) + "]}]}";
}
}  // namespace

TEST(AnimRandomStart, HoldsTheAnimationForItsChosenSeconds) {
    // Both component orders are tried, as the hold must work whichever of the two comes first on
    // the object.
    for (bool first : {true, false}) {
        TestWorld t;
        t.loadSceneText(animatedScene(2, 3, first));
        auto& start = *t.find("Fish")->getComponent<AnimRandomStart>();
        auto& anim = *t.find("Fish")->getComponent<engine::SpriteAnimation>();
        // Bounds 2 and 3 leave 2 as the sole choice, so the checks at 1.95 and 2.05 seconds
        // bracket the moment of enabling.
        EXPECT_EQ(start.ActualStartTime, 2);
        EXPECT_EQ(start.AnimationControler.get(), &anim);
        t.stepSeconds(1.95);
        EXPECT_FALSE(anim.enabled()) << first;
        t.stepSeconds(0.1);
        EXPECT_TRUE(anim.enabled()) << first;
    }
}

TEST(AnimRandomStart, CountsGameTime) {
    TestWorld t;
    t.loadSceneText(animatedScene(1, 2, true));
    auto& anim = *t.find("Fish")->getComponent<engine::SpriteAnimation>();
    // At half speed the one-second delay takes two stepped seconds: 1.9 of them give 0.95 of game
    // time, 2.1 give 1.05.
    t.world.clock().setTimeScale(0.5);
    t.stepSeconds(1.9);
    EXPECT_FALSE(anim.enabled());
    t.stepSeconds(0.2);
    EXPECT_TRUE(anim.enabled());
}

TEST(AnimRandomStart, ChoosesWholeSecondsFromTheLowerBoundUpToTheUpperOne) {
    OskUtils::Common::setRandomSeed(testSeed());
    TestWorld t;
    std::set<int> chosen;
    for (int i = 0; i < 60; ++i) {
        // The object is taken from the roots this load returned, not by name, since every load
        // brings another object called Fish.
        auto roots = t.loadSceneText(animatedScene(1, 4, true));
        chosen.insert(roots.at(0)->getComponent<AnimRandomStart>()->ActualStartTime);
    }
    // Sixty draws from three values make a missing value very unlikely, and 4 must not turn up
    // because the upper bound is left out.
    EXPECT_EQ(chosen, (std::set<int>{1, 2, 3}));
}

TEST(AnimRandomStart, AnEmptyRangeWaitsItsLowerBound) {
    TestWorld t;
    t.loadSceneText(animatedScene(5, 2, true));
    EXPECT_EQ(t.find("Fish")->getComponent<AnimRandomStart>()->ActualStartTime, 5);
}
