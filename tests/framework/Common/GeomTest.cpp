/*
 * Checks angle wrapping, the midpoint of two points and the launching of bodies, in a world whose
 * physics is stepped.
 */
#include "framework/Common/Geom.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Common;
using engine::Vector2;

TEST(Geom, NormalRotationBringsAnglesIntoOneTurn) {
    // 1000 loses two turns and gives 280; -725 gains three and gives 355. The last value is the
    // trap: -0.00001f + 360 rounds to 360 in a float, which must still come out as 0.
    const float in[] = {-30, 720, 0, 359.5f, 360, -360, -725, 1000, -0.00001f};
    const float out[] = {330, 0, 0, 359.5f, 0, 0, 355, 280, 0};
    for (size_t i = 0; i < std::size(in); ++i) {
        float a = Geom::normalRotation(in[i]);
        EXPECT_NEAR(a, out[i], 1e-3) << in[i];
        EXPECT_GE(a, 0) << in[i];
        EXPECT_LT(a, 360) << in[i];
    }
}

TEST(Geom, MidPoint) {
    EXPECT_EQ(Geom::getMidPont({0, 0, 0}, {2, 4, -6}), (engine::Vector3{1, 2, -3}));
}

namespace {
// The members depend on their order: the world makes the object, which then gets the body.
struct Launch : ::testing::Test {
    TestWorld t;
    engine::GameObject& go = t.world.createObject("Ball");
    engine::Rigidbody2D& body = go.addComponent<engine::Rigidbody2D>();
    Launch() { body.setGravityScale(0); }
};
}  // namespace

TEST_F(Launch, PushesTowardsTheTargetWithTheGivenForce) {
    Geom::launchObj(go, {1, 1}, {4, 5}, 10);  // direction (0.6, 0.8)
    t.world.clock().setFixedDeltaTime(0.02);
    // The 0.1 s span several fixed steps, yet the expected speed is that of one: the push must not
    // be repeated.
    t.stepSeconds(0.1);
    Vector2 v = body.velocity();
    // One fixed step of force 10 on a mass of 1: 10 × 0.02 s.
    EXPECT_NEAR(v.x, 0.12f, 1e-3);
    EXPECT_NEAR(v.y, 0.16f, 1e-3);
}

TEST_F(Launch, PointsTooCloseGiveNoPush) {
    Geom::launchObj(body, {1, 1}, {1.000001f, 1}, 10);
    t.stepSeconds(0.1);
    EXPECT_EQ(body.velocity(), (Vector2{0, 0}));
}

TEST_F(Launch, AnObjectWithoutABodyCannotBeLaunched) {
    auto& plain = t.world.createObject("Plain");
    try {
        Geom::launchObj(plain, {0, 0}, {1, 1}, 10);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "You can only launch an object with rigidbody2D!");
    }
}
