/*
 * Checks how a looping tween maps elapsed time to a value, and how a sequence lays nested tweens,
 * pauses and callbacks along one timeline. Apart from the death test, a test steps its world once
 * before it starts a tween, then advances with stepSeconds and compares values and counters.
 * Values in mid-flight are mostly compared with a tolerance, final ones exactly, because a
 * finished tween must land on its end value.
 */
#include <gtest/gtest.h>

#include "engine/Tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// One row of the loop table. The time is in seconds from the start and may lie far past the last
// pass; loops of -1 means endless.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    double at;
    float expected;  // a value run linearly from 1 to 3 in 1 s passes
};

}  // namespace

TEST(TweenLoops, RestartPlayBackOrGoOnByTheSameChange) {
    // With a change of 2 per pass, yoyo at 1.25 s is a quarter into the way back: 3 - 0.25 * 2 =
    // 2.5. Incremental begins its second pass at 3, so 1.5 s gives 4, and three passes end at 1 +
    // 3 * 2 = 7. At 41.25 s an endless yoyo has 41 whole passes behind it, an odd number, so it is
    // on the way back again.
    const LoopCase cases[] = {
        {"restart, half way through the second pass", 3, LoopType::Restart, 1.5, 2},
        {"restart, the end", 3, LoopType::Restart, 9, 3},
        {"yoyo, a quarter into the way back", 3, LoopType::Yoyo, 1.25, 2.5},
        {"yoyo, an even count ends at the start", 2, LoopType::Yoyo, 9, 1},
        {"yoyo, an odd count ends at the end", 3, LoopType::Yoyo, 9, 3},
        {"incremental, half way through the second pass", 3, LoopType::Incremental, 1.5, 4},
        {"incremental, the end", 3, LoopType::Incremental, 9, 7},
        {"endless restart, deep in", -1, LoopType::Restart, 40.5, 2},
        {"endless yoyo, deep in", -1, LoopType::Yoyo, 41.25, 2.5},
    };
    for (const LoopCase& c : cases) {
        TestWorld tw;
        tw.step();
        float v = 1;
        int completions = 0;
        Tween t = Tweens::to<float>([&] { return v; }, [&](float x) { v = x; }, 3, 1)
                      .setEase(Ease::Linear)
                      .setLoops(c.loops, c.type)
                      .onComplete([&] { ++completions; });
        tw.stepSeconds(c.at);
        EXPECT_NEAR(v, c.expected, 1e-3) << c.name;
        // A pass lasts one second, so the loop count is also the length in seconds. The test for
        // loops > 0 keeps the endless rows, with -1, from counting as ended.
        bool ended = c.loops > 0 && c.at > c.loops;
        EXPECT_EQ(t.isActive(), !ended) << c.name;
        EXPECT_EQ(completions, ended ? 1 : 0) << c.name;
        if (ended) {
            EXPECT_EQ(v, c.expected) << c.name << " (exactly)";
        }
    }
}

TEST(TweenSequence, PlaysItsTweensInTurnAndTogether) {
    TestWorld tw;
    tw.step();
    GameObject& go = tw.world.createObject("Box");
    Transform& t = go.transform();
    int calls = 0, completions = 0;
    Sequence seq = Tweens::sequence();
    // The join shares the start of the move before it and adds no length. The timeline is move and
    // scale from 0 to 1 s, rest to 1.5 s, the callback there, then the second move to 2.5 s.
    seq.append(Tweens::moveX(t, 2, 1).setEase(Ease::Linear))
        .join(Tweens::scale(t, 3, 1).setEase(Ease::Linear))
        .appendInterval(0.5)
        .appendCallback([&] { ++calls; })
        .append(Tweens::moveY(t, 4, 1).setEase(Ease::Linear));
    seq.onComplete([&] { ++completions; });
    EXPECT_DOUBLE_EQ(seq.totalTime(), 2.5);

    tw.stepSeconds(0.5);
    EXPECT_NEAR(t.position().x, 1, 1e-4);
    EXPECT_NEAR(t.localScale().x, 2, 1e-4);
    tw.stepSeconds(0.75);  // 1.25 s: resting
    EXPECT_EQ(t.position().x, 2);
    EXPECT_EQ(t.localScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(t.position().y, 0);
    EXPECT_EQ(calls, 0);
    tw.stepSeconds(0.75);  // 2.0 s
    EXPECT_EQ(calls, 1);
    // The second move began at 1.5 s, so at 2.0 s it is half way to 4.
    EXPECT_NEAR(t.position().y, 2, 1e-4);
    tw.stepSeconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.position(), (Vector3{2, 4, 0}));
    EXPECT_FALSE(seq.isActive());
    // The nested tweens must be gone along with the sequence, not only the sequence itself.
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST(TweenSequence, LoopsRunTheCallbacksAndCompletionsOfEveryPass) {
    TestWorld tw;
    tw.step();
    GameObject& go = tw.world.createObject("Box");
    Transform& t = go.transform();
    int calls = 0, stepsDone = 0;
    Sequence seq = Tweens::sequence();
    seq.appendCallback([&] { ++calls; })
        .append(Tweens::moveX(t, 1, 0.5).setEase(Ease::Linear).onComplete([&] { ++stepsDone; }))
        .append(Tweens::moveX(t, 3, 0.5).setEase(Ease::Linear));
    seq.setLoops(3, LoopType::Restart);
    tw.stepSeconds(1.25);  // a quarter into the second pass: back at the start and on again
    // The callback sits at time 0 of the pass and has run twice, while the first move has
    // completed only in pass one. The x of 0.5 shows that the restart took the object from 3 back
    // to 0 before moving it on.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(stepsDone, 1);
    EXPECT_NEAR(t.position().x, 0.5, 1e-4);
    tw.stepSeconds(2);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(stepsDone, 3);
    EXPECT_EQ(t.position().x, 3);
}

TEST(TweenSequence, AYoyoPlaysTheTimelineBackwards) {
    TestWorld tw;
    tw.step();
    GameObject& go = tw.world.createObject("Box");
    Transform& t = go.transform();
    Sequence seq = Tweens::sequence();
    seq.append(Tweens::moveX(t, 1, 0.5).setEase(Ease::Linear)).append(Tweens::moveY(t, 1, 0.5).setEase(Ease::Linear));
    seq.setLoops(2, LoopType::Yoyo);
    tw.stepSeconds(1.25);  // on the way back, half way down the second leg
    // With a timeline of 1 s, 1.25 s plays position 0.75: the x leg is still complete and the y
    // leg half done. At 1.75 s the position is 0.25, so y is fully undone before x starts to go
    // back.
    EXPECT_NEAR(t.position().x, 1, 1e-4);
    EXPECT_NEAR(t.position().y, 0.5, 1e-4);
    tw.stepSeconds(0.5);  // 1.75 s: half way back along the first leg
    EXPECT_NEAR(t.position().x, 0.5, 1e-4);
    EXPECT_EQ(t.position().y, 0);
    tw.stepSeconds(0.5);
    EXPECT_EQ(t.position(), (Vector3{0, 0, 0}));
    EXPECT_FALSE(seq.isActive());
}

TEST(TweenSequence, KillWithCompletingFinishesEveryNestedTween) {
    TestWorld tw;
    tw.step();
    GameObject& go = tw.world.createObject("Box");
    Transform& t = go.transform();
    int calls = 0, completions = 0;
    Sequence seq = Tweens::sequence();
    seq.append(Tweens::moveX(t, 2, 1)).appendCallback([&] { ++calls; }).append(Tweens::moveY(t, 5, 1));
    seq.setDelay(0.5).onComplete([&] { ++completions; });
    tw.stepSeconds(0.2);
    // The kill comes at 0.2 s, inside the delay of 0.5 s, so nothing has played yet. Completing
    // must still put both moves at their ends and run the callback and the completion once.
    seq.kill(true);
    EXPECT_EQ(t.position(), (Vector3{2, 5, 0}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completions, 1);
    // Three more seconds pass the point where the sequence would have ended by itself, at 2.5 s,
    // to show that nothing fires a second time.
    tw.stepSeconds(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completions, 1);
}

TEST(TweenDelayedCall, RunsOnceAfterItsDelay) {
    TestWorld tw;
    tw.step();
    int calls = 0;
    Tweens::delayedCall(0.5, [&] { ++calls; });
    // The two checks, at 0.45 s and 0.55 s, lie on either side of the delay.
    tw.stepSeconds(0.45);
    EXPECT_EQ(calls, 0);
    tw.stepSeconds(0.1);
    EXPECT_EQ(calls, 1);
    tw.stepSeconds(1);
    EXPECT_EQ(calls, 1);
}

// An endless tween has no total time, so a sequence could not place anything after it.
// EXPECT_DEATH runs the statement in a child process and matches the message on its error output;
// the DeathTest ending makes GoogleTest run this suite ahead of the others.
TEST(TweenLoopsDeathTest, AnEndlessTweenInsideASequenceIsAProgrammerError) {
    TestWorld tw;
    float v = 0;
    Tween endless = Tweens::to<float>([&] { return v; }, [&](float x) { v = x; }, 1, 1).setLoops(-1);
    EXPECT_DEATH(Tweens::sequence().append(endless), "endless loops can't nest in a sequence");
}
