/*
 * Checks a camera that follows a target on chosen axes, directly or smoothed, at its start offset,
 * within limits, and in a chosen update phase. Rig builds a world with a target and a camera whose
 * component is configured before it starts, since the offset is taken from the two start
 * positions. Most tests then step once, move the target, step again and compare the camera's
 * position with target plus offset. The camera keeps its own depth throughout.
 */
#include "framework/Visual/FollowerCam.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/Transform.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Visual;
using engine::Vector3;

namespace {
// Moves its object by a fixed step in every update.
struct Walker : engine::Component {
    Vector3 step;
    void update() override { transform().translate(step); }
};

// The target is made before the camera, and a Walker added to it later updates after the camera;
// the timing tests depend on that order.
struct Rig {
    TestWorld t;
    engine::GameObject& target = t.world.createObject("Target");
    FollowerCam* cam = nullptr;

    explicit Rig(void (*configure)(FollowerCam&), Vector3 camAt = {1, 2, -10}, Vector3 targetAt = {0, 0, 0}) {
        target.transform().setPosition(targetAt);
        engine::GameObject& go = t.world.createObject("Camera");
        go.transform().setPosition(camAt);
        // With the lifecycle held back, the target and the settings are in place before the
        // component's first callbacks run.
        t.world.suspendLifecycle();
        cam = &go.addComponent<FollowerCam>();
        cam->target = target;
        configure(*cam);
        t.world.resumeLifecycle({&go});
    }
    Vector3 camAt() const { return cam->transform().position(); }
};

void expectAt(Vector3 got, Vector3 want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}
}  // namespace

TEST(FollowerCam, FollowsDirectlyAtItsStartOffset) {
    Rig r([](FollowerCam& c) { c.followOnX = c.followOnY = true; });
    r.t.step();
    expectAt(r.cam->offset, {1, 2, -10});
    r.target.transform().setPosition({5, -3, 4});
    r.t.step();
    // Offset (1, 2) added to the target's (5, -3) gives (6, -1); the target's z of 4 is ignored.
    expectAt(r.camAt(), {6, -1, -10});
}

TEST(FollowerCam, AnAxisNotFollowedKeepsItsStartValueAndDepthNeverChanges) {
    Rig r([](FollowerCam& c) { c.followOnX = true; });
    r.t.step();
    const Vector3 moves[] = {{3, 7, 2}, {-4, -9, 30}, {0.5f, 100, -6}};
    for (Vector3 m : moves) {
        r.target.transform().setPosition(m);
        r.t.step();
        // x is the target's plus the offset of 1, while y stays at its start value of 2 and z at
        // -10.
        expectAt(r.camAt(), {m.x + 1, 2, -10});
    }
}

TEST(FollowerCam, StaysWithinItsLimits) {
    Rig r([](FollowerCam& c) {
        c.followOnX = c.followOnY = true;
        c.constrainedOnX = true;
        c.minX = -2;
        c.maxX = 4;
    });
    r.t.step();
    const float xs[] = {10, -10, 2};
    const float expected[] = {4, -2, 3};
    for (int i = 0; i < 3; ++i) {
        r.target.transform().setPosition({xs[i], 20, 0});
        r.t.step();
        // The limits apply after the offset: 10 + 1 = 11 is cut to 4, -10 + 1 = -9 is raised to
        // -2, and 2 + 1 = 3 passes. y has no limit here and follows to 20 + 2 = 22.
        expectAt(r.camAt(), {expected[i], 22, -10});
    }
}

TEST(FollowerCam, DoesNothingWithoutATargetOrAnAxis) {
    Rig none([](FollowerCam& c) { c.followOnX = c.followOnY = false; });
    none.t.step();
    none.target.transform().setPosition({5, 5, 0});
    none.t.step();
    expectAt(none.camAt(), {1, 2, -10});
    Rig lost([](FollowerCam& c) { c.followOnX = c.followOnY = true; });
    lost.t.step();
    // The target is destroyed while it is being followed, so the camera must notice the dead
    // reference and stay where it is.
    lost.t.world.destroy(lost.target);
    lost.t.step(2);
    expectAt(lost.camAt(), {1, 2, -10});
}

TEST(FollowerCam, SmoothFollowLooksAheadOfARunningTargetAndSettlesWhenItStops) {
    Rig r([](FollowerCam& c) {
        c.followOnX = c.followOnY = true;
        c.useSmoothFollow = true;
        c.smoothing = 0.3f;
    }, {0, 0, -10});
    auto& walker = r.target.addComponent<Walker>();
    walker.step = {0.2f, 0, 0};  // 12 units a second, above the look-ahead threshold
    r.t.step(60);
    EXPECT_FLOAT_EQ(r.cam->lookAheadPosition.x, 2);
    // The camera trails the point it aims at, which lies 2 units ahead of the target.
    EXPECT_LT(r.camAt().x, r.target.transform().position().x + 2);
    EXPECT_GT(r.camAt().x, 0);
    // Running left turns the look-ahead round at once (the camera, made first, sees the
    // move one frame later).
    walker.step = {-0.2f, 0, 0};
    r.t.step(2);
    EXPECT_FLOAT_EQ(r.cam->lookAheadPosition.x, -2);
    walker.step = {};
    // From 2 units the look-ahead needs about 2.9 seconds to reach zero, which leaves some 2
    // seconds for the smoothing to settle on the target.
    r.t.stepSeconds(5);  // the look-ahead shrinks at 0.7 units a second
    Vector3 target = r.target.transform().position();
    EXPECT_FLOAT_EQ(r.cam->lookAheadPosition.x, 0);
    expectAt(r.camAt(), {target.x, target.y, -10}, 0.01f);
}

TEST(FollowerCam, SmoothFollowCanKeepTheStartOffset) {
    Rig r([](FollowerCam& c) {
        c.followOnX = c.followOnY = true;
        c.useSmoothFollow = c.useOffsetForSmooth = true;
        c.smoothing = 0.2f;
    });
    r.t.step();
    r.target.transform().setPosition({0, 3, 0});
    r.t.stepSeconds(3);
    // The target's (0, 3) plus the start offset (1, 2) gives (1, 5); without useOffsetForSmooth
    // the camera would settle on the target itself, as in the test above.
    expectAt(r.camAt(), {1, 5, -10}, 0.01f);
}

TEST(FollowerCam, AfterAllOtherWorkItSeesTheTargetsMoveOfTheSameFrame) {
    struct Case {
        FollowerCamUpdate when;
        float lag;  // how far behind the target's last move the camera is after a frame
    };
    const Case cases[] = {{FollowerCamUpdate::UPDATE, 1}, {FollowerCamUpdate::LATE_UPDATE, 0}};
    for (const Case& c : cases) {
        Rig r([](FollowerCam& f) { f.followOnX = true; });
        // Set after the component has started but before the first frame, so the phase is read
        // from the field as frames run.
        r.cam->updateToUse = c.when;
        r.t.step();
        // Made after the camera: it moves after the camera's update.
        r.target.addComponent<Walker>().step = {1, 0, 0};
        r.t.step(3);
        // The 1 is the start offset. With the target at x 3, the camera stands at 3 under UPDATE,
        // having seen the move to 2, and at 4 under LATE_UPDATE.
        EXPECT_NEAR(r.camAt().x, r.target.transform().position().x + 1 - c.lag, 1e-4) << int(c.when);
    }
}

TEST(FollowerCam, OnPhysicsStepsItMovesOnlyInFramesThatHaveOne) {
    Rig r([](FollowerCam& f) {
        f.followOnX = true;
        f.updateToUse = FollowerCamUpdate::FIXED_UPDATE;
    });
    r.t.step();
    int moves = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // The target moves in every frame, so a frame in which the camera stays still is one
        // without a physics step.
        r.target.transform().translate({1, 0, 0});
        float before = r.camAt().x;
        r.t.step();
        moves += r.camAt().x != before;
    }
    // Sixty frames make one second, which holds 50 physics steps. A frame is shorter than a step,
    // so no frame has two and the count of moves equals the count of steps.
    EXPECT_EQ(moves, 50);
}

TEST(FollowerCam, InitCameraTakesTheStartAgain) {
    Rig r([](FollowerCam& c) { c.followOnX = c.followOnY = true; });
    r.t.step();
    r.cam->transform().setPosition({0, 0, -5});
    r.target.transform().setPosition({2, 2, 0});
    // The new offset is (0, 0) - (2, 2) = (-2, -2) and the new depth is -5. The target at (3, 3)
    // then puts the camera at (1, 1, -5).
    r.cam->InitCamera();
    r.target.transform().setPosition({3, 3, 0});
    r.t.step();
    expectAt(r.camAt(), {1, 1, -5});
}
