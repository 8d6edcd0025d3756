/*
 * Checks how Rigidbody2D and the colliders attached to it behave when a TestWorld is stepped frame
 * by frame. Frames last 1/60 s while physics advances in fixed steps of 0.02 s, so a frame brings
 * either no physics step or one, and tests that need exact numbers count fixed steps instead of
 * frames. The cases cover motion by body type, forces, rotation, the link between transform and
 * body, colliders that gain or lose a body, and bodies read from scene data.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Physics/PhysicsWorld2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Makes a body with a default 1 × 1 box around it. The position is set before the Rigidbody2D is
// added, so the body starts there and needs no step to catch up. The returned reference is usable
// only while tw is alive.
Rigidbody2D& body(TestWorld& tw, Vector2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    GameObject& go = tw.world.createObject("Body");
    go.transform().setPosition(at);
    auto& rb = go.addComponent<Rigidbody2D>();
    rb.setBodyType(type);
    go.addComponent<BoxCollider2D>();
    return rb;
}

// Derives the number of physics steps so far from the clock. The quotient is rounded because
// floating-point error may leave it just below a whole number, where a plain cast would lose a
// step.
int fixedSteps(TestWorld& tw) { return int(std::lround(tw.world.clock().fixedTime() / tw.world.clock().fixedDeltaTime())); }

std::vector<Vector3> fallPath() {
    // Each call builds its own world, so nothing from the first run can influence the second.
    TestWorld tw;
    Rigidbody2D& rb = body(tw, {0, 10});
    rb.setAngularVelocity(30);
    std::vector<Vector3> path;
    for (int i = 0; i < 100; ++i) {
        tw.step();
        path.push_back(rb.transform().position());
        // A 2D body leaves z free, so it carries the rotation and one vector comparison covers
        // both movement and turning.
        path.back().z = rb.rotation();
    }
    return path;
}

}  // namespace

// With no drag each step adds g·dt to the velocity and then moves by it, so after n steps
// the body has fallen g·dt²·n(n+1)/2.
TEST(Bodies, ADynamicBodyFallsUnderGravityStepByStep) {
    TestWorld tw;
    Rigidbody2D& rb = body(tw, {0, 10});
    tw.stepSeconds(1.5);
    int n = fixedSteps(tw);
    ASSERT_EQ(n, 74);  // 89 frames of 1/60 s after the first
    double dt = 0.02, g = 9.81;
    // With n = 74 the fall is 9.81 × 0.0004 × 2775 = 10.889, which puts the body near y = -0.889
    // with a speed of about -14.519.
    EXPECT_NEAR(rb.transform().position().y, 10 - g * dt * dt * n * (n + 1) / 2, 1e-4);
    EXPECT_NEAR(rb.velocity().y, -g * dt * n, 1e-4);
    EXPECT_EQ(rb.position(), (Vector2{rb.transform().position().x, rb.transform().position().y}));
}

TEST(Bodies, FallTheSameWayOnEveryRun) {
    auto first = fallPath();
    auto second = fallPath();
    ASSERT_EQ(first.size(), second.size());
    // Compared exactly, without a tolerance: a difference in the last bit already counts as a
    // different run.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
    EXPECT_NE(first.front(), first.back());
}

TEST(Bodies, MoveAccordingToTheirType) {
    struct Case {
        RigidbodyType2D type;
        Vector2 expected;  // after 50 steps (1 s) with velocity (1, 0) asked for
    };
    // The dynamic body drops 9.81 × 0.0004 × 50 × 51 / 2 = 5.0031 while it drifts. The kinematic
    // one follows its velocity but ignores gravity, and the static one ignores both.
    for (Case c : {Case{RigidbodyType2D::Dynamic, {1, -5.0031f}}, Case{RigidbodyType2D::Kinematic, {1, 0}},
                   Case{RigidbodyType2D::Static, {0, 0}}}) {
        TestWorld tw;
        Rigidbody2D& rb = body(tw, {0, 0}, c.type);
        rb.setVelocity({1, 0});
        // Testing for equality works because a frame adds at most one fixed step, so the count
        // cannot jump past 50.
        tw.stepUntil([&] { return fixedSteps(tw) == 50; });
        Vector3 p = rb.transform().position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << int(c.type);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3) << int(c.type);
    }
}

TEST(Bodies, ForcesAndImpulsesFollowTheMass) {
    TestWorld tw;
    Rigidbody2D& rb = body(tw, {0, 0});
    rb.setGravityScale(0);
    rb.setMass(2);
    tw.step();
    rb.addForce({10, 0});
    int n = fixedSteps(tw);
    tw.stepUntil([&] { return fixedSteps(tw) == n + 1; });
    // A plain force acts over one fixed step: 10 / 2 kg × 0.02 s = 0.1. It is then used up, which
    // the check two steps later confirms.
    EXPECT_NEAR(rb.velocity().x, 10 / 2.0 * 0.02, 1e-5);  // one step of force
    tw.stepUntil([&] { return fixedSteps(tw) == n + 3; });
    EXPECT_NEAR(rb.velocity().x, 0.1, 1e-5);  // and no more

    rb.addForce({0, 4}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, with no step between: 4 / 2 = 2.
    EXPECT_NEAR(rb.velocity().y, 2, 1e-5);
    EXPECT_FLOAT_EQ(rb.mass(), 2);
}

TEST(Bodies, FreezeRotationKeepsTheBodyUpright) {
    TestWorld tw;
    Rigidbody2D& rb = body(tw, {0, 0});
    rb.setGravityScale(0);
    rb.setFreezeRotation(true);
    rb.addTorque(50, ForceMode2D::Impulse);
    tw.stepSeconds(0.5);
    EXPECT_EQ(rb.angularVelocity(), 0);
    EXPECT_EQ(rb.rotation(), 0);

    rb.setFreezeRotation(false);
    // The same impulse as before now turns the body, which shows that the freeze, not a weak push,
    // held it still.
    rb.addTorque(50, ForceMode2D::Impulse);
    tw.stepSeconds(0.5);
    EXPECT_GT(rb.angularVelocity(), 0);
    // rotation() keeps counting past a full turn while the transform's angle wraps, so the body's
    // angle is reduced to one turn before comparing. The spin is positive here, so fmod gives no
    // negative result.
    EXPECT_NEAR(rb.transform().eulerAngles().z, std::fmod(rb.rotation(), 360.0f), 1e-2);
}

TEST(Bodies, SetRotationAndAMovedTransformCarryTheBody) {
    TestWorld tw;
    Rigidbody2D& rb = body(tw, {0, 0}, RigidbodyType2D::Kinematic);
    rb.setRotation(30);
    EXPECT_NEAR(rb.rotation(), 30, 1e-4);
    EXPECT_NEAR(rb.transform().eulerAngles().z, 30, 1e-4);

    // Moving the transform directly has to carry the body along; the frames that follow give
    // physics the chance to take over the new place.
    rb.transform().setPosition({3, 4, 0});
    tw.step(3);
    EXPECT_NEAR(rb.position().x, 3, 1e-5);
    EXPECT_NEAR(rb.position().y, 4, 1e-5);
    EXPECT_EQ(Physics2D::overlapPoint({3, 4})->attachedRigidbody(), &rb);
}

TEST(Bodies, AColliderAddedBeforeItsBodyMovesWithTheBody) {
    TestWorld tw;
    GameObject& go = tw.world.createObject("Late");
    go.transform().setPosition({0, 0});
    auto& box = go.addComponent<BoxCollider2D>();
    tw.step(2);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    auto& rb = go.addComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    rb.setVelocity({0, 2});
    tw.stepSeconds(1);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_TRUE(box.overlapPoint(rb.position()));
    // At speed 2 for about a second the body gets close to y = 2, so 1.5 leaves room for the first
    // frame and for step rounding.
    EXPECT_GT(rb.position().y, 1.5f);

    rb.setEnabled(false);  // the collider stays, now static where the object is
    Vector2 at = rb.position();
    tw.step(10);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_TRUE(box.overlapPoint(at));
    EXPECT_EQ(Vector2(go.transform().position()), at);
}

TEST(Bodies, DegenerateShapesAreSkippedWithOneWarning) {
    TestWorld tw;
    GameObject& go = tw.world.createObject("Flat");
    go.addComponent<Rigidbody2D>();
    auto& box = go.addComponent<BoxCollider2D>();
    box.size = {0, 1};
    // Many frames with a box of no width must still give a single warning, not one for each frame.
    tw.step(30);
    EXPECT_EQ(tw.console.count(LogType::Warning, "Flat"), 1);
    EXPECT_FALSE(box.overlapPoint({0, 0}));
    // Giving the box a real size brings it back after one frame, without adding the component
    // again.
    box.size = {1, 1};
    tw.step();
    EXPECT_TRUE(box.overlapPoint(go.getComponent<Rigidbody2D>()->position()));
}

TEST(Bodies, SceneDataSetsBodiesAndColliders) {
    TestWorld tw;
    tw.loadSceneText(R"({"objects": [{"name": "Crate", "position": [1, 2, 0], "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "mass": 3, "gravityScale": 0.5, "freezeRotation": true}},
        {"type": "BoxCollider2D", "fields": {"size": [2, 1], "offset": [0.5, 0], "isTrigger": true}},
        {"type": "CircleCollider2D", "fields": {"radius": 0.25}},
        {"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [1, 0], [0, 1]]}}]}]})");
    GameObject* crate = tw.find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(tw.console.count(LogType::Error), 0);
    auto* rb = crate->getComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_TRUE(rb->freezeRotation());
    auto* box = crate->getComponent<BoxCollider2D>();
    EXPECT_EQ(box->size, (Vector2{2, 1}));
    EXPECT_TRUE(box->isTrigger);
    // The box is centred at (1 + 0.5, 2) and measures 2 × 1, so it spans x 0.5 to 2.5 and y 1.5 to
    // 2.5. (2.4, 2.4) is just inside and (0.4, 2) just outside.
    EXPECT_TRUE(box->overlapPoint({2.4f, 2.4f}));
    EXPECT_FALSE(box->overlapPoint({0.4f, 2}));

    // A copy has to carry the loaded field values, not the defaults of a new component.
    GameObject& copy = tw.world.instantiate(*crate);
    EXPECT_EQ(copy.getComponent<BoxCollider2D>()->size, (Vector2{2, 1}));
    EXPECT_EQ(copy.getComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
}

TEST(Bodies, AColliderMovedUnderABodyGoesWithIt) {
    TestWorld tw;
    GameObject& cart = tw.world.createObject("Cart");
    auto& rb = cart.addComponent<Rigidbody2D>();
    rb.setBodyType(RigidbodyType2D::Kinematic);
    GameObject& load = tw.world.createObject("Load");
    load.transform().setPosition({1, 0});
    auto& box = load.addComponent<BoxCollider2D>();
    tw.step(2);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);

    // The cart is still at the origin here, so the load keeps its place 1 to the right, and that
    // distance must hold while the cart moves.
    load.transform().setParent(&cart.transform());
    rb.setVelocity({2, 0});
    tw.stepSeconds(1);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    EXPECT_NEAR(load.transform().position().x, 1 + rb.position().x, 1e-4);
    EXPECT_TRUE(box.overlapPoint({1 + rb.position().x, 0}));
    // The cart has moved about 2 by now, so a box still found at its old place would mean the
    // collider had stayed behind.
    EXPECT_FALSE(box.overlapPoint({1, 0}));
}
