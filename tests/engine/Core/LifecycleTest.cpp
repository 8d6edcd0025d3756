/*
 * Fixes the order in which the world calls component callbacks and the conditions that hold them
 * back: inactive objects, disabled components, suspended lifecycles and thrown exceptions. Most
 * tests run a Recorder that writes into a log owned by the fixture, step the world, and compare
 * the log with the expected sequence. The rest check how components are looked up and how the
 * world decides which of them need frame callbacks.
 */
#include <gtest/gtest.h>

#include "engine/Core/World.h"
#include "engine/Scene/ComponentRegistry.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// Recorders built from scene data cannot be handed a log, so they find it through this pointer. It
// is null outside the fixture's lifetime, and note then writes nothing.
std::vector<std::string>* journal = nullptr;

// Writes "<label>:<callback>" to the journal for each callback it gets.
class Recorder : public Component {
public:
    std::string label = "r";
    int updates = 0;
    static void reflect(Fields<Recorder>& f) { f.field("label", &Recorder::label); }
    void note(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override {
        // Only the first update is written, which keeps the log short over many steps, while the
        // counter goes on rising.
        if (updates++ == 0) note("update");
    }
    void lateUpdate() override {
        // update has already raised the counter in the same frame, so it reads 1 here on the first
        // frame and 2 on the second, and only the first lateUpdate is written.
        if (updates == 1) note("lateUpdate");
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};
REGISTER_COMPONENT(Recorder);

struct Lifecycle : ::testing::Test {
    std::vector<std::string> log;
    TestWorld t;
    Lifecycle() { journal = &log; }
    // This body runs before the members are destroyed, so callbacks made while the world is torn
    // down find no journal to write to.
    ~Lifecycle() override { journal = nullptr; }
};
}  // namespace

TEST_F(Lifecycle, CallbacksRunInTheEngineOrder) {
    t.loadSceneText(R"({"objects":[{"name":"A","components":[{"type":"Recorder","fields":{"label":"a"}}]}]})");
    // Waking and enabling happen during the load itself; start waits for the first step.
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:onEnable"}));
    t.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:onEnable", "a:start", "a:update", "a:lateUpdate"}));
    log.clear();
    t.world.destroy(*t.find("A"));
    EXPECT_TRUE(log.empty()) << "destroy waits for the end of the frame";
    t.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:onDisable", "a:onDestroy"}));
}

TEST_F(Lifecycle, FieldsAreSetBeforeAwake) {
    t.loadSceneText(R"({"objects":[{"name":"A","components":[{"type":"Recorder","fields":{"label":"named"}}]}]})");
    // A label still at its default would have given "r:awake".
    EXPECT_EQ(log.front(), "named:awake");
}

TEST_F(Lifecycle, AnInactiveObjectWakesOnlyWhenActivated) {
    t.loadSceneText(R"({"objects":[{"name":"A","active":false,"components":[{"type":"Recorder"}]}]})");
    t.step(3);
    EXPECT_TRUE(log.empty());
    GameObject* a = t.world.activeScene().rootObjects()[0];
    a->setActive(true);
    // Both callbacks run inside setActive, before another step, and start again waits for the
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"r:awake", "r:onEnable"}));
    t.step();
    EXPECT_EQ(log.at(2), "r:start");
}

TEST_F(Lifecycle, DisablingAComponentStopsItsUpdatesButNotItsLife) {
    GameObject& go = t.world.createObject("A");
    Recorder& r = go.addComponent<Recorder>();
    t.step(2);
    r.setEnabled(false);
    int before = r.updates;
    t.step(3);
    EXPECT_EQ(r.updates, before);
    r.setEnabled(true);
    t.step();
    EXPECT_EQ(r.updates, before + 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:start"), 1);
    // One call came from the first enabling and one from the second, while start is not repeated.
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:onEnable"), 2);
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheWholeSubtree) {
    GameObject& parent = t.world.createObject("P");
    GameObject& child = t.world.createObject("C", &parent.transform());
    Recorder& r = child.addComponent<Recorder>();
    r.label = "c";
    t.step();
    log.clear();
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays on; it is inactive only through its parent.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"c:onDisable"}));
}

TEST_F(Lifecycle, ADisabledComponentStartsWhenFirstEnabled) {
    GameObject& go = t.world.createObject("A");
    // Suspending the lifecycle lets the component be disabled before its callbacks run. After the
    // resume it is awake but not enabled, so the log holds awake alone even after two steps.
    t.world.suspendLifecycle();
    Recorder& r = go.addComponent<Recorder>();
    r.setEnabled(false);
    t.world.resumeLifecycle({&go});
    t.step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"r:awake"}));
    r.setEnabled(true);
    // The start that was held back now runs in the first frame after the enabling, ahead of that
    // frame's update.
    t.step();
    EXPECT_EQ(log, (std::vector<std::string>{"r:awake", "r:onEnable", "r:start", "r:update", "r:lateUpdate"}));
}

TEST_F(Lifecycle, ComponentsAreFoundByBaseClassInterfaceAndPlace) {
    // Marker does not derive from Component, so finding it means reaching a component through an
    // unrelated base class.
    struct Marker {
        virtual ~Marker() = default;
    };
    struct Tagged : Component, Marker {};
    GameObject& root = t.world.createObject("Root");
    GameObject& mid = t.world.createObject("Mid", &root.transform());
    GameObject& leaf = t.world.createObject("Leaf", &mid.transform());
    auto& tagged = leaf.addComponent<Tagged>();
    root.addComponent<Recorder>();
    EXPECT_EQ(root.getComponentInChildren<Marker>(), &tagged);
    EXPECT_EQ(leaf.getComponentInParent<Recorder>(), root.getComponent<Recorder>());
    EXPECT_EQ(leaf.getComponents<Component>().size(), 2u) << "the transform and the tagged component";
    EXPECT_EQ(&root.getOrAddComponent<Recorder>(), root.getComponent<Recorder>());
    mid.setActive(false);
    // The default search passes over the leaf because its parent is inactive; the true argument
    // below includes inactive objects.
    EXPECT_EQ(root.getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Marker>(true), &tagged);
}

TEST_F(Lifecycle, AThrowingCallbackIsOneExceptionLineAndTheFrameGoesOn) {
    struct Thrower : Component {
        // A throw from awake does not take the component out of the frame loop, as its update is
        // still called afterwards.
        void awake() override { throw std::invalid_argument("bad settings"); }
        void update() override { throw std::runtime_error("bad frame"); }
    };
    GameObject& go = t.world.createObject("Board");
    go.addComponent<Thrower>();
    Recorder& after = t.world.createObject("After").addComponent<Recorder>();
    t.step(2);
    // One line from awake and one from update in each of the two frames make 3, each carrying the
    // object's name.
    EXPECT_EQ(t.console.count(LogType::Exception, "Board"), 3) << "awake and two updates";
    EXPECT_EQ(after.updates, 2);
}

namespace {
struct OnlyStarts : Component {
    int starts = 0;
    void start() override { ++starts; }
};
struct Updates : Component {
    int updates = 0;
    void update() override { ++updates; }
};
// Overrides nothing itself, so the test for overrides has to see hooks inherited from a base.
struct UpdatesByItsBase : Updates {};
struct HearsTheQuit : Component {
    bool quit = false;
    void onApplicationQuit() override { quit = true; }
};
}  // namespace

TEST_F(Lifecycle, WhetherTheWorldCallsTheFrameHooksFollowsFromWhatTheClassOverrides) {
    // start is not a frame hook, so a class with only that one does not count. The application
    // quit hook does count, because without it the component would not be called at quit.
    static_assert(!overridesFrameCallbacks<OnlyStarts>());
    static_assert(overridesFrameCallbacks<Updates>());
    static_assert(overridesFrameCallbacks<UpdatesByItsBase>());
    static_assert(overridesFrameCallbacks<HearsTheQuit>());
    GameObject& go = t.world.createObject("Hooks");
    auto& starts = go.addComponent<OnlyStarts>();
    auto& inherited = go.addComponent<UpdatesByItsBase>();
    auto& quits = go.addComponent<HearsTheQuit>();
    EXPECT_FALSE(starts.wantsFrameCallbacks());
    EXPECT_TRUE(inherited.wantsFrameCallbacks());
    t.step(2);
    EXPECT_EQ(starts.starts, 1);
    EXPECT_EQ(inherited.updates, 2);
    t.world.quit();
    EXPECT_TRUE(quits.quit) << "a component with only an application hook hears it";
}

TEST_F(Lifecycle, AComponentMadeFromItsRegisteredNameKnowsItsHooksToo) {
    // Here the type is known only by its name, so the answer about its hooks cannot come from the
    // static type at the call.
    auto* made = t.world.createObject("Named").addComponent("SpriteRenderer");
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->wantsFrameCallbacks());
}

TEST_F(Lifecycle, AComponentWithoutFrameCallbacksStillStarts) {
    struct Quiet : Component {
        int starts = 0, updates = 0;
        // This answer wins over the update override below: the world runs start once and leaves
        // update uncalled.
        bool wantsFrameCallbacks() const override { return false; }
        void start() override { ++starts; }
        void update() override { ++updates; }
    };
    Quiet& q = t.world.createObject("Q").addComponent<Quiet>();
    t.step(3);
    EXPECT_EQ(q.starts, 1);
    EXPECT_EQ(q.updates, 0);
}
