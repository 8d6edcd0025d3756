/*
 * Checks point queries and raycasts against colliders placed in a small test world. Results are
 * turned into object names, so one comparison covers both which colliders were found and in what
 * order: by depth for points, by distance for rays. Several tests move transforms or change shapes
 * and query again without stepping, because queries have to see such changes at once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Physics/BoxCollider2D.h"
#include "engine/Physics/CircleCollider2D.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Physics/PolygonCollider2D.h"
#include "engine/Physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> names(const std::vector<Collider2D*>& colliders) {
    std::vector<std::string> out;
    for (Collider2D* c : colliders) out.push_back(c->gameObject().name());
    return out;
}

std::vector<std::string> names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject()->name());
    return out;
}

// C appears only in the return type, so callers have to name it. The component comes back by
// reference, which lets a test set its size or radius in the same statement.
template <class C>
C& place(TestWorld& tw, const std::string& name, Vector3 at) {
    GameObject& go = tw.world.createObject(name);
    go.transform().setPosition(at);
    return go.addComponent<C>();
}

}  // namespace

TEST(PointQuery, ReturnsEveryColliderUnderThePointNearestTheCameraFirst) {
    TestWorld tw;
    // The objects are created out of depth order, so a result in creation order would fail. A
    // lower z is nearer the camera: Front at -1, Middle at 0, Back at 5.
    place<BoxCollider2D>(tw, "Back", {0, 0, 5}).size = {4, 4};
    place<CircleCollider2D>(tw, "Front", {0.5f, 0, -1}).radius = 1;
    place<BoxCollider2D>(tw, "Middle", {-0.5f, 0.5f, 0}).isTrigger = true;
    place<BoxCollider2D>(tw, "Aside", {3, 3, 0});
    place<BoxCollider2D>(tw, "Off", {0, 0, 0}).setEnabled(false);

    // Middle spans x -1 to 0, so the point lies exactly on its right edge, and an edge counts as
    // inside. Off would cover the point too but is disabled.
    EXPECT_EQ(names(Physics2D::overlapPointAll({0, 0.2f})), (std::vector<std::string>{"Front", "Middle", "Back"}));
    EXPECT_EQ(Physics2D::overlapPoint({0, 0.2f})->gameObject().name(), "Front");
    EXPECT_EQ(names(Physics2D::overlapPointAll({3.2f, 3.2f})), (std::vector<std::string>{"Aside"}));
    EXPECT_TRUE(Physics2D::overlapPointAll({10, 10}).empty());
    EXPECT_EQ(Physics2D::overlapPoint({10, 10}), nullptr);

    Physics2D::setQueriesHitTriggers(false);
    // Middle, the one trigger among the three, drops out.
    EXPECT_EQ(names(Physics2D::overlapPointAll({0, 0.2f})), (std::vector<std::string>{"Front", "Back"}));
}

TEST(PointQuery, SeesAConcavePolygonsNotchAsEmpty) {
    TestWorld tw;
    auto& l = place<PolygonCollider2D>(tw, "L", {0, 0, 0});
    l.points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L; the notch is the top right square
    EXPECT_TRUE(l.overlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(l.overlapPoint({1.5f, 0.5f}));
    EXPECT_TRUE(l.overlapPoint({0.5f, 0.5f}));
    // The outline's convex hull would contain this point, so the polygon must not be treated as
    // its hull.
    EXPECT_FALSE(l.overlapPoint({1.5f, 1.5f}));
    Bounds b = l.bounds();
    // The corners run from 0 to 2 on both axes, so the centre is at 1, and extents are half the
    // size, also 1.
    EXPECT_FLOAT_EQ(b.center.x, 1);
    EXPECT_FLOAT_EQ(b.extents.y, 1);
}

TEST(PointQuery, AColliderWithoutABodyFollowsItsTransformWithoutAStep) {
    TestWorld tw;
    auto& box = place<BoxCollider2D>(tw, "Box", {0, 0, 0});
    box.size = {2, 0.2f};
    tw.step(2);
    ASSERT_TRUE(box.overlapPoint({0, 0}));

    box.transform().setPosition({5, 0, 0});
    EXPECT_TRUE(Physics2D::overlapPointAll({0, 0}).empty());
    EXPECT_EQ(names(Physics2D::overlapPointAll({5, 0})), (std::vector<std::string>{"Box"}));

    EXPECT_FALSE(box.overlapPoint({5.6f, 0.6f}));
    box.transform().setEulerAngles({0, 0, 45});
    // The point is (0.6, 0.6) from the centre, 0.85 along the turned axis and within the
    // half-length of 1. Unturned, the box reaches only 0.1 upwards and misses it.
    EXPECT_TRUE(box.overlapPoint({5.6f, 0.6f}));

    box.transform().setLocalScale({3, 1, 1});
    // (1.5, 1.5) from the centre is 2.12 along the axis: inside the scaled half-length of 3, but
    // outside once the smaller size makes it 0.75.
    EXPECT_TRUE(box.overlapPoint({6.5f, 1.5f}));
    box.size = {0.5f, 0.2f};
    EXPECT_FALSE(box.overlapPoint({6.5f, 1.5f}));
}

TEST(Raycast, ReturnsEveryHitNearestFirstWithColliderObjectAndPoint) {
    TestWorld tw;
    place<BoxCollider2D>(tw, "Far", {5, 0, 0});
    place<CircleCollider2D>(tw, "Middle", {0, 0, 0});
    place<BoxCollider2D>(tw, "Near", {-5, 0, 0}).isTrigger = true;
    place<BoxCollider2D>(tw, "Above", {0, 3, 0});

    // The direction has length 2 on purpose: distances below are in world units, so the length of
    // the direction must not scale them.
    auto hits = Physics2D::raycastAll({-10, 0}, {2, 0});
    ASSERT_EQ(names(hits), (std::vector<std::string>{"Near", "Middle", "Far"}));
    float expectedX[] = {-5.5f, -0.5f, 4.5f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].point.x, expectedX[i], 1e-4) << i;
        EXPECT_NEAR(hits[i].point.y, 0, 1e-4) << i;
        EXPECT_NEAR(hits[i].distance, expectedX[i] + 10, 1e-3) << i;
        EXPECT_NEAR(hits[i].normal.x, -1, 1e-4) << i;
        EXPECT_EQ(hits[i].collider->gameObject().name(), hits[i].transform()->gameObject().name());
    }
    // The distances are 4.5, 9.5 and 14.5, so a limit of 10 cuts off Far.
    EXPECT_EQ(names(Physics2D::raycastAll({-10, 0}, {1, 0}, 10)), (std::vector<std::string>{"Near", "Middle"}));
    EXPECT_EQ(Physics2D::raycast({-10, 0}, {1, 0}).gameObject()->name(), "Near");
    EXPECT_FALSE(Physics2D::raycast({-10, 0}, {-1, 0}));
}

TEST(Raycast, AStartInsideAColliderMeetsItAtTheOrigin) {
    TestWorld tw;
    place<BoxCollider2D>(tw, "Around", {0, 0, 0}).size = {4, 4};
    place<BoxCollider2D>(tw, "Ahead", {0, 5, 0});

    auto hits = Physics2D::raycastAll({0.5f, 0.5f}, {0, 1});
    ASSERT_EQ(names(hits), (std::vector<std::string>{"Around", "Ahead"}));
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, (Vector2{0.5f, 0.5f}));
    // Ahead spans x -0.5 to 0.5 and starts at y = 4.5, so the ray runs up along its right edge and
    // still counts as a hit.
    EXPECT_NEAR(hits[1].point.y, 4.5f, 1e-4);

    // The pointer's cast: no direction, just what lies under the point.
    EXPECT_EQ(names(Physics2D::raycastAll({0.5f, 0.5f}, {0, 0})), (std::vector<std::string>{"Around"}));
    EXPECT_TRUE(Physics2D::raycastAll({9, 9}, {0, 0}).empty());
}

TEST(Raycast, HitsAColliderOnceEvenWhenItIsCutIntoPieces) {
    TestWorld tw;
    auto& u = place<PolygonCollider2D>(tw, "U", {0, 0, 0});
    u.points = {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // The ray crosses the base of the U from side to side and so may pass through several of its
    // pieces; the one hit kept is where it enters the whole shape, at x = 0.
    auto hits = Physics2D::raycastAll({-1, 0.5f}, {1, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.x, 0, 1e-4);
}

TEST(Raycast, FindsABodyWhereItHasFallen) {
    TestWorld tw;
    GameObject& crate = tw.world.createObject("Crate");
    crate.transform().setPosition({0, 10});
    crate.addComponent<Rigidbody2D>();
    GameObject& lid = tw.world.createObject("Lid", &crate.transform());
    // The box is on the child and the body on the parent, so the hit must name the lid as its
    // object but the crate's body as its rigidbody.
    lid.transform().setLocalPosition({0, 1});
    auto& lidBox = lid.addComponent<BoxCollider2D>();
    EXPECT_EQ(lidBox.attachedRigidbody(), crate.getComponent<Rigidbody2D>());

    tw.stepSeconds(1);
    float y = crate.transform().position().y;
    // About 49 steps drop the crate by 4.8, to near y = 5.2. This check makes sure it has really
    // moved before the ray looks for it.
    ASSERT_LT(y, 6);
    auto hit = Physics2D::raycast({0, -20}, {0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), &lid);
    EXPECT_EQ(hit.rigidbody(), crate.getComponent<Rigidbody2D>());
    // The lid's centre is 1 above the crate and its half-height 0.5, so a ray from below meets its
    // underside at y + 0.5.
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3);
}

TEST(PointQuery, AColliderFollowsAParentThatMovesOrTurns) {
    TestWorld tw;
    GameObject& arm = tw.world.createObject("Arm");
    GameObject& hand = tw.world.createObject("Hand", &arm.transform());
    hand.transform().setLocalPosition({2, 0, 0});
    hand.addComponent<CircleCollider2D>().radius = 0.3f;
    EXPECT_EQ(names(Physics2D::overlapPointAll({2, 0})), (std::vector<std::string>{"Hand"}));
    // A quarter turn of the arm swings the hand from (2, 0) to (0, 2), and moving the arm by (-1,
    // -1) then takes it to (-1, 1).
    arm.transform().setEulerAngles({0, 0, 90});
    EXPECT_TRUE(Physics2D::overlapPointAll({2, 0}).empty());
    EXPECT_EQ(names(Physics2D::overlapPointAll({0, 2})), (std::vector<std::string>{"Hand"}));
    arm.transform().setPosition({-1, -1, 0});
    EXPECT_EQ(names(Physics2D::overlapPointAll({-1, 1})), (std::vector<std::string>{"Hand"}));
}

TEST(Raycast, BadNumbersFindNothingAndBreakNothing) {
    TestWorld tw;
    place<BoxCollider2D>(tw, "Box", {0, 0, 0});
    auto& odd = place<PolygonCollider2D>(tw, "Odd", {3, 0, 0});
    // One corner is not a number, yet the shape is still expected to be found below: its three
    // finite corners form a triangle whose lower edge lies on the ray at y = 0.
    odd.points = {{0, 0}, {NAN, 1}, {1, 1}, {1, 0}};
    const float nan = NAN, inf = INFINITY;
    EXPECT_TRUE(Physics2D::raycastAll({nan, 0}, {1, 0}).empty());
    EXPECT_TRUE(Physics2D::raycastAll({-5, 0}, {inf, 0}).empty());
    EXPECT_TRUE(Physics2D::raycastAll({-5, 0}, {1, 0}, nan).empty());
    EXPECT_TRUE(Physics2D::overlapPointAll({nan, nan}).empty());
    EXPECT_EQ(names(Physics2D::raycastAll({-5, 0}, {1, 0}, 1e-30f)), std::vector<std::string>{});
    EXPECT_EQ(names(Physics2D::raycastAll({-5, 0}, {1, 0})), (std::vector<std::string>{"Box", "Odd"}));
    // Stepping with the odd polygon still in the world checks that the simulation gets through it
    // too, not just the queries.
    tw.step(3);
}
