/*
 * Checks the arithmetic between local and world values, what reparenting keeps, sibling order with
 * path lookup, and the round trip from Euler angles to a quaternion and back. Objects are placed
 * at small round numbers so that results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/Core/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

static void expectNear(Vector3 a, Vector3 b) {
    // Rotations go through floating-point trigonometry, so the components are compared within a
    // tolerance.
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transforms, WorldValuesComeThroughTheParents) {
    TestWorld t;
    Transform& parent = t.world.createObject("P").transform();
    Transform& child = t.world.createObject("C", &parent).transform();
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalEulerAngles({0, 0, 90});
    parent.setLocalScale({2, 2, 1});
    child.setLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0), then moved
    // by (10, 0, 0).
    expectNear(child.position(), {10, 2, 0});
    expectNear(child.eulerAngles(), {0, 0, 90});
    expectNear(child.inverseTransformPoint(child.position()), {0, 0, 0});
    expectNear(parent.inverseTransformPoint({10, 2, 0}), {1, 0, 0});
    child.setPosition({10, 4, 0});
    // The way back: (10, 4, 0) less the parent's position is (0, 4, 0), turned back it is (4, 0,
    // 0), and halved (2, 0, 0).
    expectNear(child.localPosition(), {2, 0, 0});
}

TEST(Transforms, ReparentingKeepsTheWorldPlaceUnlessAskedNot) {
    TestWorld t;
    Transform& a = t.world.createObject("A").transform();
    Transform& b = t.world.createObject("B").transform();
    a.setLocalPosition({5, 5, 0});
    b.setLocalPosition({1, 2, 0});
    b.setParent(&a);
    expectNear(b.position(), {1, 2, 0});
    // World (1, 2, 0) less the new parent's (5, 5, 0).
    expectNear(b.localPosition(), {-4, -3, 0});
    // With false the local values are kept instead, so (-4, -3, 0) now becomes the world position.
    b.setParent(nullptr, false);
    expectNear(b.position(), {-4, -3, 0});
    EXPECT_EQ(t.world.activeScene().rootObjects().size(), 2u);
}

TEST(Transforms, ChildrenKeepTheirOrderAndCanBeFoundByPath) {
    TestWorld t;
    Transform& root = t.world.createObject("Root").transform();
    for (const char* n : {"0", "1", "2"}) t.world.createObject(n, &root);
    t.world.createObject("Deep", root.getChild(1));
    EXPECT_EQ(root.getChild(2)->gameObject().name(), "2");
    // The order becomes 2, 0, 1, and the lookups below go by name, so the move does not affect
    // them.
    root.getChild(2)->setAsFirstSibling();
    EXPECT_EQ(root.getChild(0)->gameObject().name(), "2");
    EXPECT_EQ(root.find("1/Deep")->gameObject().path(), "Root/1/Deep");
    EXPECT_EQ(t.world.find("Root/1/Deep"), &root.find("1/Deep")->gameObject());
    EXPECT_EQ(root.find("nope"), nullptr);
}

TEST(Transforms, EulerAnglesSurviveAQuaternionRoundTrip) {
    for (Vector3 e : {Vector3{0, 0, 45}, Vector3{30, 0, 0}, Vector3{10, 20, 30}, Vector3{0, 0, 270}}) {
        Vector3 back = Quaternion::euler(e).eulerAngles();
        // 270 has to come back as 270, not as the equal turn of -90.
        expectNear(back, e);
    }
}
