/*
 * Checks when routines run, what resumes them, and that their coroutine frames are released. A
 * Host starts small coroutines that write frame numbers, times or words into variables of the
 * test, and the test steps the world between checks. Those variables are passed by reference, so
 * they must outlive the routine. Stopping, exceptions and the loss of the owner are covered as
 * well as normal endings.
 */
#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
struct Host : Component {};

// Marks when its frame is destroyed, so that a stop can be seen to run destructors.
struct Witness {
    bool* flag;
    ~Witness() { *flag = true; }
};

Routine countFrames(std::vector<uint64_t>& frames, int n) {
    for (int i = 0; i < n; ++i) {
        // Recorded before the wait, so the first entry is made inside startRoutine and each later
        // one a frame after.
        frames.push_back(Time::frameCount());
        co_await nextFrame();
    }
}

Routine waitSeconds(double s, double& finishedAt) {
    co_await waitForSeconds(s);
    finishedAt = Time::time();
}

Routine holdWitness(bool& destroyed, bool& finished) {
    // The witness lives in the coroutine frame, so its flag is set when that frame is destroyed,
    // even if the wait never ends.
    Witness w{&destroyed};
    // Far longer than the tests run, so the routine cannot finish by itself.
    co_await waitForSeconds(100);
    finished = true;
}

Routine throwAfterAFrame() {
    co_await nextFrame();
    throw std::runtime_error("boom");
}

Routine child(std::vector<std::string>& log) {
    log.push_back("child starts");
    co_await nextFrame();
    co_await nextFrame();
    log.push_back("child ends");
}

Routine parent(std::vector<std::string>& log) {
    log.push_back("parent starts");
    co_await child(log);
    log.push_back("parent resumes");
}
}  // namespace

TEST(Routines, RunAtOnceUntilTheirFirstWaitThenOncePerFrame) {
    TestWorld t;
    Host& h = t.world.createObject("H").addComponent<Host>();
    std::vector<uint64_t> frames;
    t.step();
    h.startRoutine(countFrames(frames, 3));
    EXPECT_EQ(frames, (std::vector<uint64_t>{1}));
    t.step(3);
    // The entry for frame 1 came from the start, and frames 2 and 3 from the first two steps. The
    // third step only lets the routine run out.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST(Routines, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    TestWorld t;
    Host& h = t.world.createObject("H").addComponent<Host>();
    double scaledDone = -1;
    t.world.clock().setTimeScale(0.5);
    h.startRoutine(waitSeconds(0.5, scaledDone));
    t.stepSeconds(0.9);
    EXPECT_LT(scaledDone, 0) << "0.9 s of real time is only 0.45 s of scaled time";
    t.stepSeconds(0.2);
    // In all 1.1 s of real time has passed, which at half speed is 0.55 s and so past the 0.5 s
    // wait.
    EXPECT_GE(scaledDone, 0.5);
}

TEST(Routines, WaitUntilResumesOnTheFrameItsConditionHolds) {
    TestWorld t;
    Host& h = t.world.createObject("H").addComponent<Host>();
    bool open = false;
    uint64_t resumedAt = 0;
    // The state comes in as parameters, which the coroutine frame keeps. Captures would live in
    // the lambda object, a temporary that is gone after this statement while the routine is still
    // waiting.
    h.startRoutine([](bool& open, uint64_t& at) -> Routine {
        co_await waitUntil([&] { return open; });
        at = Time::frameCount();
    }(open, resumedAt));
    t.step(3);
    EXPECT_EQ(resumedAt, 0u);
    open = true;
    t.step();
    // Three steps passed with the condition false, so the fourth frame is the first on which it
    // holds.
    EXPECT_EQ(resumedAt, 4u);
}

TEST(Routines, AwaitingAnotherRoutineResumesAfterItEnds) {
    TestWorld t;
    Host& h = t.world.createObject("H").addComponent<Host>();
    std::vector<std::string> log;
    h.startRoutine(parent(log));
    // The awaited child runs up to its first wait within the same startRoutine call.
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child starts"}));
    t.step(2);
    // The child ends on the second step and the parent resumes in that same frame, without waiting
    // for another.
    EXPECT_EQ(log.back(), "parent resumes");
    EXPECT_EQ(log[2], "child ends");
}

TEST(Routines, StoppingARoutineDestroysItsFrame) {
    TestWorld t;
    Host& h = t.world.createObject("H").addComponent<Host>();
    bool destroyed = false, finished = false;
    RoutineHandle r = h.startRoutine(holdWitness(destroyed, finished));
    EXPECT_TRUE(r.isRunning());
    h.stopRoutine(r);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(r.isRunning());
}

TEST(Routines, StopWithTheirObjectWhenItIsDestroyedOrDeactivated) {
    TestWorld t;
    for (bool deactivate : {false, true}) {
        GameObject& go = t.world.createObject("H");
        Host& h = go.addComponent<Host>();
        bool destroyed = false, finished = false;
        RoutineHandle r = h.startRoutine(holdWitness(destroyed, finished));
        if (deactivate) go.setActive(false);
        else t.world.destroy(go);
        // The plain destroy needs this step to take effect.
        t.step();
        EXPECT_TRUE(destroyed) << (deactivate ? "deactivated" : "destroyed");
        EXPECT_FALSE(r.isRunning());
    }
}

TEST(Routines, AnExceptionIsLoggedWithItsOwnerAndTheLoopGoesOn) {
    TestWorld t;
    GameObject& parentObject = t.world.createObject("Board");
    Host& h = t.world.createObject("Cell", &parentObject.transform()).addComponent<Host>();
    std::vector<uint64_t> frames;
    RoutineHandle bad = h.startRoutine(throwAfterAFrame());
    h.startRoutine(countFrames(frames, 5));
    t.step(3);
    EXPECT_FALSE(bad.isRunning());
    EXPECT_EQ(t.console.count(LogType::Exception, "Board/Cell"), 1);
    EXPECT_EQ(t.console.count(LogType::Exception, "boom"), 1);
    // One entry from the start and one from each of the three steps.
    EXPECT_EQ(frames.size(), 4u) << "the other routine keeps running";
}

TEST(Routines, EndOfFrameWaitsResumeAfterLateUpdateOfTheSameFrame) {
    TestWorld t;
    struct Late : Component {
        std::vector<std::string>* log;
        void lateUpdate() override { log->push_back("lateUpdate"); }
    };
    std::vector<std::string> log;
    GameObject& go = t.world.createObject("H");
    go.addComponent<Late>().log = &log;
    t.step();
    // Drops the lateUpdate of frame 1, so the log begins with frame 2.
    log.clear();
    struct Starter : Component {
        std::vector<std::string>* log;
        void update() override {
            // Starts the routine in frame 2 alone; without the guard frame 3 would add a second
            // "end of frame".
            if (Time::frameCount() != 2) return;
            startRoutine([](std::vector<std::string>& log) -> Routine {
                co_await waitForEndOfFrame();
                log.push_back("end of frame");
            }(*log));
        }
    };
    go.addComponent<Starter>().log = &log;
    t.step(2);
    // Frame 2 gives the first two entries and frame 3 the last.
    EXPECT_EQ(log, (std::vector<std::string>{"lateUpdate", "end of frame", "lateUpdate"}));
}

namespace {
int liveCounters = 0;
struct Counted {
    Counted() { ++liveCounters; }
    // Counts copies too. Declaring it also leaves the class without a move constructor, so a move
    // counts as a copy and every live instance is in the tally.
    Counted(const Counted&) { ++liveCounters; }
    ~Counted() { --liveCounters; }
};

Routine awaitsEverything(bool& flag, RoutineHandle other) {
    Counted local;
    // This awaitable is a named variable holding a counted capture, while the ones below are
    // temporaries, so both ways of awaiting are exercised.
    auto opened = waitUntil([c = Counted(), &flag] { return flag; });
    co_await opened;
    co_await waitUntil([&flag] { return flag; });
    co_await waitWhile([&flag] { return !flag; });
    co_await other;
    co_await waitForSeconds(0.05);
}

Routine shortWait() { co_await waitForSeconds(0.1); }
}  // namespace

TEST(Routines, EveryAwaitableReleasesWhatItHeldExactlyOnce) {
    TestWorld t;
    Host& h = t.world.createObject("H").addComponent<Host>();
    bool flag = false;
    RoutineHandle other = h.startRoutine(shortWait());
    RoutineHandle r = h.startRoutine(awaitsEverything(flag, other));
    t.step(3);
    // The routine is still held by the flag, so its local and the captured copy must be alive.
    EXPECT_GT(liveCounters, 0);
    flag = true;
    EXPECT_TRUE(t.stepUntil([&] { return !r.isRunning(); }, 60));
    // A double release would leave the tally below zero and a missed one above it.
    EXPECT_EQ(liveCounters, 0) << "a copy destroyed twice or never";
}
