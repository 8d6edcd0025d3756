/*
 * Covers what a handle does when it is followed without a live target. It throws an exception
 * whose text tells a handle that was never set from one whose target was destroyed, and the frame
 * loop turns that into a console line naming the object. A handle to something that is no engine
 * object ends the process instead.
 */
#include <gtest/gtest.h>

#include "engine/Core/World.h"
#include "engine/Scene/ComponentRegistry.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// Follows its target every frame, as a component whose field a scene file left out would.
struct Follower : Component {
    Ref<GameObject> target;
    int frames = 0;
    static void reflect(Fields<Follower>& f) { f.field("target", &Follower::target); }
    void update() override {
        // Counted before the handle is followed, so the frame is counted even though the next line
        // throws.
        ++frames;
        transform().setPosition(target->transform().position());
    }
};
REGISTER_COMPONENT(Follower);

struct Interface {
    virtual ~Interface() = default;
};
struct NotAnObject : Interface {};
}  // namespace

TEST(Ref, AFieldTheSceneFileLeftUnsetIsOneExceptionLineNamingTheObjectAndTheFrameGoesOn) {
    TestWorld t;
    t.loadSceneText(R"({"objects": [{"name": "Board", "children": [
        {"name": "Cell", "components": [{"type": "Follower"}]}]}]})");
    t.step(2);
    EXPECT_EQ(t.console.count(LogType::Exception), 2);
    // Two steps give two lines, one a frame, each with the object's path, the component type and
    // the reason.
    EXPECT_EQ(t.console.count(LogType::Exception, "in Board/Cell (Follower): Ref<engine::GameObject> is empty: it was never set"), 2)
        << t.console.texts(LogType::Exception).front();
    EXPECT_EQ(t.find("Board/Cell")->getComponent<Follower>()->frames, 2);
}

TEST(Ref, FollowingAHandleWhoseTargetIsGoneThrowsAndSaysSo) {
    TestWorld t;
    GameObject& target = t.world.createObject("Target");
    Ref<GameObject> handle(target);
    t.world.destroyImmediate(target);
    try {
        (void)handle->name();
        FAIL() << "no exception";
    } catch (const EmptyReference& e) {
        EXPECT_STREQ(e.what(), "Ref<engine::GameObject> is empty: its target was destroyed");
    }
    // A handle made without a target throws in the same way when it is dereferenced.
    EXPECT_THROW(*Ref<Component>(), EmptyReference);
}

TEST(RefDeathTest, AHandleToSomethingThatIsNoEngineObjectIsAProgrammerError) {
    NotAnObject plain;
    // Interface is accepted as a type, so the object itself has to be checked at run time when the
    // handle is made.
    EXPECT_DEATH(Ref<Interface>{&plain}, "a handle's target must be an engine object");
}
