/*
 * Checks the 2D helpers for transforms: turning an object's x axis towards a target, reading and
 * setting the turn about z, and changing a single world coordinate. Parents with their own
 * rotation or position tell world values from local ones.
 */
#include "framework/Common/TransformExtensions.h"

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Common;
using engine::Vector3;

TEST(LookAt2D, TurnsTheXAxisTowardsTheTarget) {
    struct Case {
        Vector3 target;
        float angle;  // 0..360
    };
    // Seen from (1, 1), the target (1, 4) is straight up, hence 90. The last one lies at (1, 1)
    // from the object, hence 45; its depth of 7 must not count.
    const Case cases[] = {{{3, 1, 0}, 0}, {{1, 4, 0}, 90}, {{-1, 1, 0}, 180}, {{1, -2, 0}, 270}, {{2, 2, 7}, 45}};
    TestWorld t;
    auto& go = t.world.createObject("Arrow");
    go.transform().setPosition({1, 1, 0});
    auto& target = t.world.createObject("Target");
    for (const Case& c : cases) {
        target.transform().setPosition(c.target);
        LookAt2D(go.transform(), target.transform());
        Vector3 right = go.transform().right();
        Vector3 towards = (c.target - go.transform().position());
        // Flattened before normalizing; otherwise the depth of 7 would shrink x and y from about
        // 0.71 to 0.14.
        towards.z = 0;
        towards = towards.normalized();
        EXPECT_NEAR(right.x, towards.x, 1e-5) << c.angle;
        EXPECT_NEAR(right.y, towards.y, 1e-5) << c.angle;
        Vector3 e = GetLookRotaion2D(go.transform(), c.target);
        EXPECT_NEAR(e.x, 0, 1e-4);
        EXPECT_NEAR(e.y, 0, 1e-4);
        EXPECT_NEAR(e.z, c.angle, 1e-3) << c.angle;
        // A plain arctangent gives -90 for the target straight below, which has to come back as
        // 270.
        EXPECT_GE(e.z, 0);
        EXPECT_LT(e.z, 360);
    }
}

TEST(Rotation2D, SetsTheTurnAboutTheScreenAxisKeepingTheOthers) {
    TestWorld t;
    auto& go = t.world.createObject("Tilted");
    go.transform().setLocalEulerAngles({10, 20, 0});
    set2DRotation(go.transform(), 100);
    Vector3 e = go.transform().eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 100, 1e-3);
    EXPECT_NEAR(get2DRotation(go.transform()), 100, 1e-3);
}

TEST(Rotation2D, TheWorldTurnIsReadThroughTheParentsAndTheLocalOneSetOnItsOwn) {
    TestWorld t;
    auto& parent = t.world.createObject("Parent");
    parent.transform().setLocalEulerAngles({0, 0, 30});
    auto& go = t.world.createObject("Child", &parent.transform());
    set2DRotation(go.transform(), 100);
    EXPECT_NEAR(get2DRotation(go.transform()), 100, 1e-3);
    // The parent already adds 30, so a world turn of 100 leaves 70 for the child. A local turn of
    // 20 then reads as 50 in the world.
    EXPECT_NEAR(go.transform().localEulerAngles().z, 70, 1e-3);
    setLocal2DRotation(go.transform(), 20);
    EXPECT_NEAR(go.transform().localEulerAngles().z, 20, 1e-4);
    EXPECT_NEAR(get2DRotation(go.transform()), 50, 1e-3);
}

TEST(SetCoordinate, ChangesOneWorldCoordinate) {
    TestWorld t;
    auto& parent = t.world.createObject("Parent");
    // The offset parent exposes a mix-up of spaces: writing -4 as the local x would put the child
    // at 6 in the world.
    parent.transform().setPosition({10, 10, 0});
    auto& go = t.world.createObject("Child", &parent.transform());
    go.transform().setPosition({1, 2, 3});
    setX(go.transform(), -4);
    EXPECT_EQ(go.transform().position(), (Vector3{-4, 2, 3}));
    setY(go.transform(), 8);
    EXPECT_EQ(go.transform().position(), (Vector3{-4, 8, 3}));
}
