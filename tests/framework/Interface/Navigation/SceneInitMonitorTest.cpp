/*
 * Checks when a SceneInitMonitor calls its scene ready and how long WaitForInitDone() holds a
 * routine. Readiness comes from FixedDelay running out or from a call to InitDone(); a wait can
 * also end by timeout, which logs an error and raises TimedOut. The monitor() helper builds a
 * configured component, and Waiter runs the wait as a routine and notes the frame in which it
 * ended.
 */
#include "framework/Interface/Navigation/SceneInitMonitor.h"

#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface::Navigation;
using engine::LogType;

namespace {
SceneInitMonitor& monitor(TestWorld& t, float fixedDelay, float timeout) {
    engine::GameObject& go = t.world.createObject("Monitor");
    // The settings are checked at wake-up, so waking is held back until both fields are filled in.
    t.world.suspendLifecycle();
    auto& m = go.addComponent<SceneInitMonitor>();
    m.FixedDelay = fixedDelay;
    m.Timeout = timeout;
    t.world.resumeLifecycle({&go});
    return m;
}

struct Waiter : engine::Component {
    bool done = false;
    uint64_t endedAt = 0;
    engine::Routine waitOn(SceneInitMonitor& m, float timeout) {
        co_await m.WaitForInitDone(timeout);
        done = true;
        endedAt = engine::Time::frameCount();
    }
};
}  // namespace

TEST(SceneInitMonitor, AFixedDelayMakesTheSceneReadyByItself) {
    TestWorld t;
    SceneInitMonitor& m = monitor(t, 2, 0);
    EXPECT_EQ(SceneInitMonitor::Instance.get(), &m);
    t.stepSeconds(1.9);
    EXPECT_FALSE(m.IsInitDone);
    // 1.9 and 0.2 make 2.1 seconds, just past the delay of 2.
    t.stepSeconds(0.2);
    EXPECT_TRUE(m.IsInitDone);
}

TEST(SceneInitMonitor, BadSettingsAreRefusedAtWakeUp) {
    TestWorld t;
    monitor(t, 2, 3);
    EXPECT_EQ(t.console.count(LogType::Exception, "FixedDelay and Timeout are mutually exclusive."), 1);
    monitor(t, 0, -1);
    EXPECT_EQ(t.console.count(LogType::Exception, "Timeout must be positive!"), 1);
    // The second monitor replaces the first, so the first had registered itself even though its
    // settings were refused.
    EXPECT_EQ(t.console.count(LogType::Error, "Multiple SceneInitMonitor instances detected! Overriding old instance!"), 1);
}

TEST(SceneInitMonitor, AnArgumentTimeoutOverridesTheFieldAndRunsOutOnRealTime) {
    TestWorld t;
    SceneInitMonitor& m = monitor(t, 0, 10);
    int timedOut = 0;
    m.TimedOut.add([&] { ++timedOut; });
    Waiter& w = t.world.createObject("W").addComponent<Waiter>();
    t.world.clock().setTimeScale(0.1);  // the wait counts real seconds
    w.startRoutine(w.waitOn(m, 5));
    // The routine runs up to its first wait inside startRoutine(), so the message is there before
    // any frame is stepped.
    EXPECT_EQ(t.console.count(LogType::Log, "Arg timeout 5 overrides pre filled Timeout 10"), 1);
    t.stepSeconds(4.9);
    EXPECT_FALSE(w.done);
    // 5.1 real seconds have now passed, but only about 0.51 of scaled time, so a wait on game time
    // would still be running.
    t.stepSeconds(0.2);
    EXPECT_TRUE(w.done);
    EXPECT_EQ(timedOut, 1);
    EXPECT_EQ(t.console.count(LogType::Error, "SceneInit timed out!"), 1);
}

TEST(SceneInitMonitor, WithoutAnyTimeoutTheWaitHasNoLimitAndEndsAFrameAfterInitDone) {
    TestWorld t;
    SceneInitMonitor& m = monitor(t, 0, 0);
    Waiter& w = t.world.createObject("W").addComponent<Waiter>();
    w.startRoutine(w.waitOn(m, 0));
    t.stepSeconds(30);
    EXPECT_FALSE(w.done);
    m.InitDone();
    t.step();  // the routine notices
    EXPECT_FALSE(w.done);
    uint64_t noticed = engine::Time::frameCount();
    t.step();
    EXPECT_TRUE(w.done);
    EXPECT_EQ(w.endedAt, noticed + 1);
}
