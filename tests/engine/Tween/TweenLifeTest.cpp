/*
 * Checks how tweens end, by kill, by completing or by losing their target, and how they keep time
 * through delays, pauses, rewinds and time scales. A test builds a Stage, starts tweens on its box
 * and steps the world by fixed frames. It then reads the transform, the state of the handles and
 * the number of completions. Several tests go on using a handle after its tween has ended, when
 * the calls must have no effect.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "tests/engine/Tween/TweenFakes.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Members are initialised in the order they are declared, so the world has to come before the box
// and transform that refer into it.
struct Stage {
    TestWorld tw;
    GameObject& box = tw.world.createObject("Box");
    Transform& t = box.transform();
    int completions = 0;

    Stage() { tw.step(); }  // the first frame lasts no time; from here on a frame is 1/60 s
    // The callback holds the address of this Stage, so it must not run after the Stage is gone.
    std::function<void()> counter() {
        return [this] { ++completions; };
    }
};

}  // namespace

TEST(TweenKill, WithCompletingJumpsToTheEndAndRunsTheCallbackOnce) {
    struct Case {
        const char* name;
        double delay;
        int loops;
        LoopType type;
        double killAfter;
        Vector3 end;
    };
    // The end depends on the passes: two yoyo passes finish back at 0, three incremental passes of
    // 4 finish at 12, and an endless yoyo stopped at 1.5 s is on its way back, so it ends at 0.
    for (Case c : {Case{"during the delay", 1, 1, LoopType::Restart, 0.5, {4, 0, 0}},
                   Case{"half way", 0, 1, LoopType::Restart, 0.5, {4, 0, 0}},
                   Case{"in the second of three passes", 0, 3, LoopType::Restart, 1.5, {4, 0, 0}},
                   Case{"after two yoyo passes", 0, 2, LoopType::Yoyo, 0.5, {0, 0, 0}},
                   Case{"endless, in a backward pass", 0, -1, LoopType::Yoyo, 1.5, {0, 0, 0}},
                   Case{"incremental", 0, 3, LoopType::Incremental, 0.5, {12, 0, 0}}}) {
        Stage s;
        Tween tw = Tweens::move(s.t, {4, 0, 0}, 1).setDelay(c.delay).setLoops(c.loops, c.type).onComplete(s.counter());
        s.tw.stepSeconds(c.killAfter);
        tw.kill(true);
        EXPECT_EQ(s.completions, 1) << c.name;
        EXPECT_EQ(s.t.position(), c.end) << c.name;
        EXPECT_FALSE(tw.isActive()) << c.name;
        // The tween is already over, so neither call may run the callback again or move the box.
        tw.kill(true);
        tw.complete();
        s.tw.stepSeconds(5);
        EXPECT_EQ(s.completions, 1) << c.name;
        EXPECT_EQ(s.t.position(), c.end) << c.name;
    }
}

TEST(TweenKill, WithoutCompletingLeavesTheValueWhereItIsAndRunsNoCallback) {
    Stage s;
    Tween tw = Tweens::move(s.t, {4, 0, 0}, 1).setEase(Ease::Linear).onComplete(s.counter());
    s.tw.stepSeconds(0.5);
    tw.kill();
    Vector3 at = s.t.position();
    EXPECT_NEAR(at.x, 2, 1e-4);
    s.tw.stepSeconds(2);
    EXPECT_EQ(s.completions, 0);
    EXPECT_EQ(s.t.position(), at);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST(TweenKill, ACallbackThatKillsItsOwnTweenRunsOnce) {
    Stage s;
    Tween tw;
    // The handle is declared first and captured by reference, so the callback sees the running
    // tween and calls kill and complete on it in the middle of its completion.
    tw = Tweens::move(s.t, {1, 0, 0}, 0.1).onComplete([&] {
        ++s.completions;
        tw.kill(true);
        tw.complete();
    });
    s.tw.stepSeconds(1);
    EXPECT_EQ(s.completions, 1);
}

TEST(TweenKill, ByTargetTakesAnObjectWithItsComponentsOrOneComponentAlone) {
    Stage s;
    auto& tint = s.box.addComponent<Tinted>();
    GameObject& other = s.tw.world.createObject("Other");
    Tween move = Tweens::move(s.t, {1, 0, 0}, 1);
    Tween colour = Tweens::color(tint, Color::black(), 1);
    Tween elsewhere = Tweens::move(other.transform(), {1, 0, 0}, 1);
    Tween seq = Tweens::sequence().append(Tweens::scale(s.t, 2, 1));

    EXPECT_TRUE(Tweens::isTweening(s.box));
    EXPECT_EQ(Tweens::kill(s.t), 2);  // the move and the scale inside the sequence
    EXPECT_FALSE(move.isActive());
    EXPECT_TRUE(colour.isActive());
    EXPECT_TRUE(seq.isActive());  // the sequence itself has no target

    // Only the colour tween is left on the box. Completing it puts the final black in place at
    // once, without a frame.
    EXPECT_EQ(Tweens::kill(s.box, true), 1);
    EXPECT_EQ(tint.color(), Color::black());
    EXPECT_FALSE(Tweens::isTweening(s.box));
    EXPECT_TRUE(elsewhere.isActive());
    // What remains is the move of the other object and the sequence, which stays active although
    // its only tween was killed.
    EXPECT_EQ(Tweens::killAll(), 2);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST(TweenTarget, ADestroyedTargetEndsItsTweensQuietly) {
    Stage s;
    auto& tint = s.box.addComponent<Tinted>();
    // A child of the box, so it is destroyed along with it and its shake has to end too.
    GameObject& child = s.tw.world.createObject("Child", &s.t);
    Tween move = Tweens::move(s.t, {5, 0, 0}, 1).onComplete(s.counter());
    // An endless tween never finishes by itself, so its end below can only come from the loss of
    // its target.
    Tween fade = Tweens::fade(tint, 0, 1).setLoops(-1, LoopType::Yoyo).onComplete(s.counter());
    Tween shake = Tweens::shakePosition(child.transform(), 1, {1, 1, 0}).onComplete(s.counter());
    GameObject& keeper = s.tw.world.createObject("Keeper");
    Tween kept = Tweens::scale(keeper.transform(), 2, 1);
    Sequence seq = Tweens::sequence();
    seq.append(Tweens::moveY(s.t, 3, 0.5)).append(Tweens::scale(keeper.transform(), 3, 0.5)).onComplete(s.counter());

    // The box goes at 0.25 s, during the sequence's first tween. The keeper goes at 0.75 s, when
    // the scale planned for 0.5 to 1 s is not yet finished.
    s.tw.stepSeconds(0.25);
    s.tw.world.destroy(s.box);
    s.tw.stepSeconds(0.5);
    s.tw.world.destroyImmediate(keeper);
    s.tw.stepSeconds(1.5);

    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(fade.isActive());
    EXPECT_FALSE(shake.isActive());
    EXPECT_FALSE(kept.isActive());
    EXPECT_FALSE(seq.isActive());  // its last tween's target went too, so it completed empty-handed
    EXPECT_EQ(s.completions, 1);   // the sequence's
    EXPECT_EQ(s.tw.console.count(LogType::Error), 0);
    EXPECT_EQ(s.tw.console.count(LogType::Exception), 0);
    EXPECT_EQ(Tweens::activeCount(), 0u);
    move.kill(true);  // handles of dead tweens ignore everything
    move.rewind();
    move.play();
    EXPECT_EQ(s.completions, 1);
}

TEST(TweenTarget, HandlesOutliveTheirWorld) {
    Tween kept;
    {
        // The Stage and its world end at the closing brace with the tween barely begun. The calls
        // after it must not reach the callback, whose Stage no longer exists.
        Stage s;
        kept = Tweens::move(s.t, {1, 0, 0}, 1).onComplete(s.counter());
        s.tw.step(3);
    }
    EXPECT_FALSE(kept.isActive());
    kept.kill(true);
    kept.restart();
}

TEST(TweenTiming, WaitsForItsDelayAndTakesItsStartWhenTheDelayEnds) {
    Stage s;
    Tween tw = Tweens::moveX(s.t, 10, 1).setEase(Ease::Linear).setDelay(0.5);
    s.tw.stepSeconds(0.25);
    EXPECT_EQ(s.t.position().x, 0);
    // Moved while the tween still waits. At 0.75 s the move is 0.25 s old, so x is 6 + 0.25 * (10
    // - 6) = 7, and y keeps its 1 because only x is tweened.
    s.t.setPosition({6, 1, 0});
    s.tw.stepSeconds(0.5);  // a quarter into the move, which starts from 6
    EXPECT_NEAR(s.t.position().x, 7, 1e-4);
    EXPECT_EQ(s.t.position().y, 1);
    s.tw.stepSeconds(1);
    EXPECT_EQ(s.t.position(), (Vector3{10, 1, 0}));
}

TEST(TweenTiming, PauseStopsTheClockAndPlayGoesOn) {
    Stage s;
    Tween tw = Tweens::moveX(s.t, 10, 1).setEase(Ease::Linear).onComplete(s.counter());
    s.tw.stepSeconds(0.25);
    tw.pause();
    EXPECT_FALSE(tw.isPlaying());
    float at = s.t.position().x;
    s.tw.stepSeconds(2);
    EXPECT_EQ(s.t.position().x, at);
    // Resumes by target and returns how many tweens it reached. The 2 s of pause do not count, so
    // after another 0.5 s the move is at 0.75 of its way, 7.5.
    EXPECT_EQ(Tweens::play(s.t), 1);
    s.tw.stepSeconds(0.5);
    EXPECT_NEAR(s.t.position().x, 7.5, 1e-4);
    s.tw.stepSeconds(0.3);
    EXPECT_EQ(s.completions, 1);
    EXPECT_EQ(s.t.position().x, 10);
}

TEST(TweenTiming, RewindGoesBackToTheStartAndWaitsForPlay) {
    Stage s;
    s.t.setPosition({1, 0, 0});
    Tween tw = Tweens::moveX(s.t, 10, 1).setDelay(0.2).onComplete(s.counter());
    s.tw.stepSeconds(0.7);
    tw.rewind();
    EXPECT_EQ(s.t.position().x, 1);
    EXPECT_EQ(tw.elapsed(), 0);
    s.tw.stepSeconds(1);
    EXPECT_EQ(s.t.position().x, 1);
    tw.play();
    // The whole tween takes 1 s plus a delay of 0.2 s. So 0.6 s is too short to finish and the 1.3
    // s reached below is enough, whether or not the delay is waited for again.
    s.tw.stepSeconds(0.6);
    EXPECT_EQ(s.completions, 0);
    EXPECT_GT(s.t.position().x, 1);
    s.tw.stepSeconds(0.7);
    EXPECT_EQ(s.completions, 1);
    EXPECT_EQ(s.t.position().x, 10);
}

TEST(TweenTiming, ScaledTimeStopsWithTheTimeScaleAndUnscaledTimeDoesNot) {
    Stage s;
    GameObject& other = s.tw.world.createObject("Other");
    Tween scaled = Tweens::moveX(s.t, 1, 1);
    Tween unscaled = Tweens::moveX(other.transform(), 1, 1).setUnscaled();
    Time::setTimeScale(0);
    // Frames go on while scaled time stands still, so only the unscaled tween reaches its end.
    s.tw.stepSeconds(1.1);
    EXPECT_EQ(s.t.position().x, 0);
    EXPECT_EQ(other.transform().position().x, 1);
    EXPECT_TRUE(scaled.isActive());
    EXPECT_FALSE(unscaled.isActive());
    Time::setTimeScale(2);
    // At double speed 0.55 s counts as 1.1 s, just past the scaled tween's length of 1 s.
    s.tw.stepSeconds(0.55);
    EXPECT_FALSE(scaled.isActive());
}

TEST(TweenTiming, ATweenMadeInACompletionHandlerStartsOnTheNextFrame) {
    Stage s;
    Tween second;
    Tweens::moveX(s.t, 1, 0.1).onComplete([&] { second = Tweens::moveY(s.t, 1, 1).setEase(Ease::Linear); });
    // Stops on the very frame in which the handler made the second tween, which must not have
    // advanced yet.
    ASSERT_TRUE(s.tw.stepUntil([&] { return second.valid(); }));
    EXPECT_EQ(s.t.position().y, 0);
    EXPECT_EQ(second.elapsed(), 0);
    // Six frames of 1/60 s are 0.1 s, a tenth of the linear move from 0 to 1.
    s.tw.step(6);
    EXPECT_NEAR(s.t.position().y, 0.1, 1e-4);
}
