/*
 * Pins down when destroyed objects and components really go, and what goes with them. A plain
 * destroy takes effect in a later step, while the immediate form finishes before it returns.
 * Handles show whether a target still exists, and a tally raised in onDestroy shows how often the
 * callback ran.
 */
#include <gtest/gtest.h>

#include "engine/Core/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
struct Counter : Component {
    int* destroyed = nullptr;
    void onDestroy() override {
        // The tally is optional, because some tests add a Counter only to have a component to
        // point a handle at.
        if (destroyed) ++*destroyed;
    }
};
}  // namespace

TEST(Destroy, HandlesReadEmptyOnceTheTargetIsGone) {
    TestWorld t;
    GameObject& go = t.world.createObject("A");
    Counter& c = go.addComponent<Counter>();
    Ref<GameObject> objectRef(go);
    Ref<Counter> componentRef(c);
    // A handle to the base class made from the derived one must empty together with it.
    Ref<Component> baseRef = componentRef;
    t.world.destroy(go);
    EXPECT_TRUE(objectRef) << "still there until the frame ends";
    t.step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(componentRef.get(), nullptr);
}

TEST(Destroy, ImmediateDestroyTakesChildrenAndRunsEveryOnDestroy) {
    TestWorld t;
    int destroyed = 0;
    GameObject& root = t.world.createObject("Root");
    GameObject& child = t.world.createObject("Child", &root.transform());
    root.addComponent<Counter>().destroyed = &destroyed;
    child.addComponent<Counter>().destroyed = &destroyed;
    Ref<GameObject> childRef(child);
    // Counted after both objects exist, so the drop of exactly 2 covers the root and its child.
    size_t before = t.world.objectCount();
    t.world.destroyImmediate(root);
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(t.world.objectCount(), before - 2);
}

TEST(Destroy, DestroyingAComponentLeavesItsObject) {
    TestWorld t;
    GameObject& go = t.world.createObject("A");
    Ref<Counter> c(go.addComponent<Counter>());
    t.world.destroy(*c);
    t.step();
    EXPECT_FALSE(c);
    EXPECT_EQ(go.getComponent<Counter>(), nullptr);
    EXPECT_EQ(t.world.find("A"), &go);
}

TEST(Destroy, ADelayedDestroyWaitsItsTime) {
    TestWorld t;
    Ref<GameObject> go(t.world.createObject("A"));
    t.world.destroy(*go, 0.5);
    t.stepSeconds(0.4);
    EXPECT_TRUE(go);
    // The steps add up to 0.6 s, past the 0.5 s delay, whereas 0.4 s was still short of it.
    t.stepSeconds(0.2);
    EXPECT_FALSE(go);
}

TEST(Destroy, ASecondDestroyOfTheSameObjectIsHarmless) {
    TestWorld t;
    int destroyed = 0;
    GameObject& go = t.world.createObject("A");
    go.addComponent<Counter>().destroyed = &destroyed;
    t.world.destroy(go);
    t.world.destroy(go);
    // Two frames are run, so that a second request left waiting would have time to raise the tally
    // to 2.
    t.step(2);
    EXPECT_EQ(destroyed, 1);
}

TEST(Destroy, OnlyObjectsMarkedToSurviveOutliveASceneChange) {
    TestWorld t;
    Ref<GameObject> keeper(t.world.createObject("Keeper"));
    Ref<GameObject> child(t.world.createObject("KeeperChild", &keeper->transform()));
    Ref<GameObject> plain(t.world.createObject("Plain"));
    // Only the parent is marked; the child survives the scene change because it hangs under it.
    t.world.dontDestroyOnLoad(*keeper);
    t.loadScene("Sample");
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(child);
    EXPECT_FALSE(plain);
    EXPECT_EQ(t.world.activeScene().name(), "Sample");
    EXPECT_NE(t.world.find("Probe"), nullptr);
}
