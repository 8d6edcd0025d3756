/*
 * Checks how long the world reports it can rest before a frame has work to do. Zero means the next
 * frame is needed, a finite number is the time to the next scheduled event, and infinity means
 * nothing is scheduled. Each case gets a fresh world, one step, and then the question.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Core/Component.h"
#include "engine/Core/World.h"
#include "engine/Tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
struct Busy : Component {
    // The body does nothing, yet overriding update is enough to make the world count this
    // component as needing frames.
    void update() override {}
};
struct Resting : Component {
    void update() override {}
    bool isIdle() const override { return true; }
};
struct HearsTheQuit : Component {
    void onApplicationQuit() override {}
};
struct Waiting : Component {
    double seconds = 2;
    // Opting out of frame callbacks leaves the routine's wait as the only thing that can limit the
    // idle time.
    bool wantsFrameCallbacks() const override { return false; }
    void start() override { startRoutine(wait()); }
    Routine wait() { co_await waitForSeconds(seconds); }
};
struct Polling : Component {
    bool wantsFrameCallbacks() const override { return false; }
    void start() override { startRoutine(poll()); }
    Routine poll() {
        while (true) co_await nextFrame();
    }
};
}  // namespace

TEST(Idle, TheWorldSaysHowLongItsNextFramesHaveNothingToDo) {
    struct Case {
        const char* what;
        std::function<void(World&)> setUp;
        double expected;  // seconds after one frame; infinity: nothing scheduled
    };
    const double never = std::numeric_limits<double>::infinity();
    Case cases[] = {
        {"an empty world", [](World&) {}, never},
        {"a component that wants every frame", [](World& w) { w.createObject("o").addComponent<Busy>(); }, 0},
        {"a component that rests", [](World& w) { w.createObject("o").addComponent<Resting>(); }, never},
        {"a component that only hears the quit", [](World& w) { w.createObject("o").addComponent<HearsTheQuit>(); }, never},
        {"a routine waiting two seconds", [](World& w) { w.createObject("o").addComponent<Waiting>(); }, 2},
        {"a routine waiting for frames", [](World& w) { w.createObject("o").addComponent<Polling>(); }, 0},
        {"a tween", [](World& w) { Tweens::moveX(w.createObject("o").transform(), 3, 1); }, 0},
        {"a delayed destroy", [](World& w) { w.destroy(w.createObject("o"), 3); }, 3},
    };
    for (const Case& c : cases) {
        TestWorld t;
        c.setUp(t.world);
        // One step lets start run, which is where the waiting and polling components begin their
        // routines.
        t.step();
        double idle = t.world.idleFor();
        // Infinity minus infinity is not a number, so infinite answers are checked by kind and not
        // by distance.
        if (std::isinf(c.expected)) {
            EXPECT_TRUE(std::isinf(idle)) << c.what << ": " << idle;
        } else {
            // The tolerance covers the little time that the step itself may have taken off a 2 or
            // 3 second wait.
            EXPECT_NEAR(idle, c.expected, 0.05) << c.what;
        }
    }
}

TEST(Idle, ADisabledComponentDoesNotKeepTheWorldBusy) {
    TestWorld t;
    // The same component left enabled gives 0 in the table above.
    t.world.createObject("o").addComponent<Busy>().setEnabled(false);
    t.step();
    EXPECT_TRUE(std::isinf(t.world.idleFor()));
}
