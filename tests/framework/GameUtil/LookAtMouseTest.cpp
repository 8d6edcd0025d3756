/*
 * Checks how a LookAtMouse component turns its object about z until the up side faces a point,
 * another object, a touch or the mouse. Each test starts from the same small scene and compares
 * the figure's z angle after a direct call or after stepping the world. The sleep tests depend on
 * that stepping, since a sleep takes hold only when the frame of the call has ended.
 */
#include "framework/GameUtil/LookAtMouse.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Screen.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::GameUtil;
using engine::Vector3;

namespace {
// The figure stands at (1, 1); the camera shows 100 px per unit with (0, 0) at the centre.
struct Aiming : ::testing::Test {
    TestWorld t;
    engine::GameObject* figure = nullptr;
    LookAtMouse* look = nullptr;

    Aiming() {
        // screenOf relies on this size: its centre is pixel (960, 540), so world (1, 4) lies at
        // (1060, 940).
        engine::Screen::setFixedSize(1920, 1080);
        auto roots = t.loadSceneText(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
            {"name": "Figure", "position": [1, 1, 0], "components": [{"type": "LookAtMouse"}]}]})");
        figure = roots[1];
        look = figure->getComponent<LookAtMouse>();
    }
    float turn() const { return figure->transform().eulerAngles().z; }
    static engine::Vector2 screenOf(float x, float y) { return {960 + 100 * x, 540 + 100 * y}; }
};

// The same direction, whichever way round the angle is written.
::testing::AssertionResult sameAngle(float a, float b) {
    // Brings the difference into the range around zero: 270 against -90 gives 900, then 180, then
    // 0. The 540 also keeps the sum positive for ordinary angles, as fmod keeps the sign of its
    // first argument.
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    if (std::abs(d) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not " << b;
}
}  // namespace

TEST_F(Aiming, TurnsItsUpSideTowardsThePoint) {
    struct Case {
        Vector3 target;
        bool clamp;
        float turn;
    };
    // The limits apply to the direction measured from the x axis, before 90 is taken off to make
    // the up side lead. Straight up is 90, clamped to 80, so the turn is -10; the figure's own
    // position counts as direction 0, clamped to 10, so the turn is -80.
    for (const Case& c : {Case{{1, 5, 0}, false, 0}, Case{{5, 1, 0}, false, -90}, Case{{-3, 1, 0}, false, 90}, Case{{1, -3, 0}, false, 180},
                          Case{{3, 3, 0}, false, -45}, Case{{1, 1, 0}, false, -90}, Case{{1, 1, 0}, true, -80}, Case{{1, 5, 0}, true, -10},
                          Case{{-3, 1, 0}, true, -10}, Case{{3, 3, 0}, true, -45}}) {
        look->clamp = c.clamp;
        look->minAngle = 10;
        look->maxAngle = 80;
        look->LookAtCoord(c.target);
        EXPECT_TRUE(sameAngle(turn(), c.turn)) << c.target.x << "," << c.target.y << (c.clamp ? " clamped" : "");
    }
}

TEST_F(Aiming, TurnsTowardsAnObject) {
    engine::GameObject& other = t.world.createObject("Other");
    other.transform().setPosition({1, 4, 0});
    look->LookAtObject(other);
    EXPECT_TRUE(sameAngle(turn(), 0));
}

TEST_F(Aiming, ASleepBeginsAtTheEndOfTheFrameAndLastsItsTime) {
    look->Sleep(1);
    look->LookAtCoord({5, 1, 0});
    EXPECT_TRUE(sameAngle(turn(), -90)) << "still awake in the frame of the call";
    EXPECT_FALSE(look->IsSleeping());
    t.step();
    EXPECT_TRUE(look->IsSleeping());
    look->LookAtCoord({1, 5, 0});
    EXPECT_TRUE(sameAngle(turn(), -90)) << "asleep";
    t.stepSeconds(0.9);
    EXPECT_TRUE(look->IsSleeping());
    // 0.9 and 0.15 make 1.05 seconds, just past the sleep of 1.
    t.stepSeconds(0.15);
    EXPECT_FALSE(look->IsSleeping());
    EXPECT_FALSE(look->sleepRoutine);
    look->LookAtCoord({1, 5, 0});
    EXPECT_TRUE(sameAngle(turn(), 0));
}

TEST_F(Aiming, WakeUpEndsASleepAtOnce) {
    look->Sleep(5);
    t.step();
    look->WakeUp();
    EXPECT_FALSE(look->IsSleeping());
    look->LookAtCoord({1, 5, 0});
    EXPECT_TRUE(sameAngle(turn(), 0));
    t.stepSeconds(1);
    EXPECT_FALSE(look->IsSleeping()) << "the stopped sleep does not come back";
}

TEST_F(Aiming, ASecondSleepTakesTheHandleButTheFirstStillEndsTheSleepOnTime) {
    look->Sleep(1);
    engine::RoutineHandle first = look->sleepRoutine;
    t.stepSeconds(0.2);
    look->Sleep(3);
    engine::RoutineHandle second = look->sleepRoutine;
    EXPECT_FALSE(first == second);
    t.stepSeconds(0.5);
    EXPECT_TRUE(look->IsSleeping());
    // 0.2 + 0.5 + 0.4 is 1.1 seconds since the first call, so the first sleep ends here although
    // the second has over two seconds to go.
    t.stepSeconds(0.4);
    EXPECT_FALSE(look->IsSleeping()) << "the first sleep's time is up";
    EXPECT_TRUE(second.isRunning());

    look->Sleep(1);
    first = look->sleepRoutine;
    look->Sleep(3);
    second = look->sleepRoutine;
    look->WakeUp();
    EXPECT_FALSE(second.isRunning());
    EXPECT_TRUE(first.isRunning()) << "only the newer sleep is stopped";
}

TEST_F(Aiming, FollowsAFingerThatTouchesOrMovesButNotOneThatRests) {
    t.touchDown(screenOf(1, 4));
    t.step();
    EXPECT_TRUE(sameAngle(turn(), 0));
    // A turn set by hand shows whether the next frame aims again: 33 would be overwritten if the
    // resting finger were followed.
    figure->transform().setEulerAngles({0, 0, 33});
    t.step();
    EXPECT_TRUE(sameAngle(turn(), 33)) << "a resting finger is not followed";
    t.touchMove(screenOf(4, 1));
    t.step();
    EXPECT_TRUE(sameAngle(turn(), -90));
    // The finger is lifted so that the next touchDown is a new touch, which would be followed if
    // AutoLook were still on.
    t.touchUp(screenOf(4, 1));
    t.step();
    look->AutoLook = false;
    t.touchDown(screenOf(1, 4));
    t.step();
    EXPECT_TRUE(sameAngle(turn(), -90)) << "AutoLook off";
}

TEST_F(Aiming, FollowsTheMouseOnTheDesktop) {
    t.mouseMove(screenOf(-2, 1));
    t.step();
    EXPECT_TRUE(sameAngle(turn(), 90));
}
