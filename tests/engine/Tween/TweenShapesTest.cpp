/*
 * Checks the ready-made tweens that shake, jump, turn, move, scale and recolour real objects.
 * Every test works on a Stage, a fresh world with one box that has been stepped once, and then
 * advances by frames or seconds. Mid-flight values are compared with a tolerance, while positions,
 * scales and colours at the end must match exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "tests/engine/Tween/TweenFakes.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// The order of the members matters: the world is built first, because box and t are references to
// things inside it. The constructor body then runs one step with the box already in place.
struct Stage {
    TestWorld tw;
    GameObject& box = tw.world.createObject("Box");
    Transform& t = box.transform();
    Stage() { tw.step(); }
};

// Records where a shaken object is after each frame. A new Stage for every call leaves the seed as
// the only difference between two runs, and it is set before the shake is made so that the shake
// draws from it. Twelve steps are 0.2 s, so 60 steps cover the whole second.
std::vector<Vector3> shakePath(uint64_t seed) {
    Stage s;
    Tweens::setRandomSeed(seed);
    Tweens::shakePosition(s.t, 1, {1, 1, 0}, 10, 90);
    std::vector<Vector3> path;
    for (int i = 0; i < 60; ++i) {
        s.tw.step();
        path.push_back(s.t.localPosition());
    }
    return path;
}

}  // namespace

TEST(TweenShake, SwingsWithinItsStrengthAndEndsExactlyWhereItBegan) {
    struct Case {
        const char* name;
        bool rotation;
        Vector3 strength;
        int vibrato;
        float randomness;
        bool fadeOut;
    };
    // The rows include a vibrato of 0 and a randomness of 200 to show that the limits hold for
    // extreme settings too. An axis with strength 0 may not move beyond the tolerance.
    for (Case c : {Case{"position", false, {0.5f, 0.2f, 0}, 10, 90, true},
                   Case{"position, one axis, no randomness", false, {1, 0, 0}, 0, 0, true},
                   Case{"position, randomness beyond the range", false, {0, 0.08f, 0}, 1, 200, true},
                   Case{"rotation about the screen axis", true, {0, 0, 10}, 10, 90, false}}) {
        Stage s;
        Vector3 origin{2, 3, 4};
        // Around 30 degrees a swing of 10 stays between 20 and 40, so subtracting the angles never
        // meets the wrap at 360.
        Vector3 angles{0, 0, 30};
        s.t.setLocalPosition(origin);
        s.t.setLocalEulerAngles(angles);
        Tween tw = c.rotation ? Tweens::shakeRotation(s.t, 0.5, c.strength, c.vibrato, c.randomness, c.fadeOut)
                              : Tweens::shakePosition(s.t, 0.5, c.strength, c.vibrato, c.randomness, c.fadeOut);
        Vector3 reach;
        // Checks every frame rather than a few samples, and ends only when the tween does, so an
        // endless row would never leave this loop.
        while (tw.isActive()) {
            s.tw.step();
            Vector3 off = c.rotation ? s.t.localEulerAngles() - angles : s.t.localPosition() - origin;
            EXPECT_LE(std::abs(off.x), c.strength.x + 1e-4f) << c.name;
            EXPECT_LE(std::abs(off.y), c.strength.y + 1e-4f) << c.name;
            EXPECT_LE(std::abs(off.z), c.strength.z + 1e-4f) << c.name;
            reach = {std::max(reach.x, std::abs(off.x)), std::max(reach.y, std::abs(off.y)),
                     std::max(reach.z, std::abs(off.z))};
        }
        // The upper limits alone would pass for an object that never moved. The largest offset
        // must therefore exceed a fifth of the strength, for example 2 degrees for a strength of
        // 10.
        EXPECT_GT(reach.magnitude(), Vector3(c.strength).magnitude() * 0.2f) << c.name << ": it did shake";
        // Both position and angles are compared in every row, so a position shake that turned the
        // object, or a rotation shake that moved it, would fail as well.
        EXPECT_EQ(s.t.localPosition(), origin) << c.name;
        EXPECT_EQ(s.t.localEulerAngles(), angles) << c.name;
    }
}

TEST(TweenShake, WithoutRandomnessTheFirstSwingReachesTheFullStrength) {
    Stage s;
    Tweens::shakePosition(s.t, 1, {1, 0, 0}, 4, 0, true);  // four swings of a quarter second
    s.tw.step(12);  // the first swing peaks after 0.2 s (one fifth of the way: out, then four legs)
    // The absolute value leaves open to which side the first swing goes.
    EXPECT_NEAR(std::abs(s.t.localPosition().x), 1, 1e-4);
}

TEST(TweenShake, TheSameSeedGivesTheSamePath) {
    EXPECT_EQ(shakePath(7), shakePath(7));
    // Without this line a shake that ignored its seed and always took one fixed path would pass.
    EXPECT_NE(shakePath(7), shakePath(8));
}

TEST(TweenShake, AnEndlessShakeRewoundAndKilledLeavesTheObjectAtRest) {
    Stage s;
    s.t.setLocalPosition({1, 1, 0});
    Tween shake = Tweens::shakePosition(s.t, 0.5, {0, 0.08f, 0}, 1, 200).setEase(Ease::Linear).setLoops(-1);
    s.tw.stepSeconds(1.3);
    // At 1.3 s the shake is 0.3 s into its third pass. It has to be away from rest here, or the
    // check at the end would prove nothing.
    EXPECT_NE(s.t.localPosition(), (Vector3{1, 1, 0}));
    // Rewinding comes before the kill, while the tween is still there to write its start value.
    // The five steps afterwards show that nothing moves the object again.
    shake.rewind();
    shake.kill();
    s.tw.step(5);
    EXPECT_EQ(s.t.localPosition(), (Vector3{1, 1, 0}));
}

TEST(TweenJump, HopsToItsHeightAndLandsExactly) {
    Stage s;
    s.t.setPosition({0, 1, 0});
    Tween jump = Tweens::jump(s.t, {4, 1, 0}, 2, 2, 1).setEase(Ease::Linear);
    // Two hops in one second take 0.5 s each, so 0.25 s is the middle of the first: the height
    // adds 4 * 2 * 0.5 * 0.5 = 2 to the base of 1, and x has covered a quarter of 4.
    s.tw.stepSeconds(0.25);  // top of the first hop
    EXPECT_NEAR(s.t.position().x, 1, 1e-4);
    EXPECT_NEAR(s.t.position().y, 3, 1e-4);
    s.tw.stepSeconds(0.25);  // between the hops
    EXPECT_NEAR(s.t.position().y, 1, 1e-4);
    s.tw.stepSeconds(0.1);  // a fifth into the second hop: 4 · 2 · 0.2 · 0.8 up
    EXPECT_NEAR(s.t.position().y, 1 + 1.28, 1e-3);
    s.tw.stepSeconds(0.5);
    EXPECT_EQ(s.t.position(), (Vector3{4, 1, 0}));
}

TEST(TweenRotate, TurnsTheShortWayRoundUnlessAskedForEveryDegree) {
    struct Case {
        const char* name;
        bool local;
        RotateMode mode;
        float from, to, quarter, end;
    };
    // From 350 to 10 the short way is 20 degrees forward, so a quarter of it gives 355 and not
    // 265. Full mode really turns 720 degrees and is at 180 after a quarter, although it ends
    // where it began; the short way would not move at all.
    for (Case c : {Case{"short way, world", false, RotateMode::Shortest, 350, 10, 355, 10},
                   Case{"short way, local", true, RotateMode::Shortest, 10, -10, 5, 350},
                   Case{"every degree", true, RotateMode::Full, 0, 720, 180, 0}}) {
        Stage s;
        s.t.setLocalEulerAngles({0, 0, c.from});
        Tween tw = c.local ? Tweens::localRotate(s.t, {0, 0, c.to}, 1, c.mode)
                           : Tweens::rotate(s.t, {0, 0, c.to}, 1, c.mode);
        tw.setEase(Ease::Linear);
        s.tw.stepSeconds(0.25);
        // The remainder folds the difference into -180 to 180, so 359.995 and 0 count as 0.005
        // apart. A plain subtraction would call them almost a full turn apart.
        auto angleNear = [](float a, float b) { return std::abs(std::remainder(a - b, 360.0f)) < 1e-2f; };
        EXPECT_TRUE(angleNear(s.t.eulerAngles().z, c.quarter)) << c.name << ": " << s.t.eulerAngles().z;
        s.tw.stepSeconds(1);
        EXPECT_TRUE(angleNear(s.t.eulerAngles().z, c.end)) << c.name << ": " << s.t.eulerAngles().z;
    }
}

TEST(TweenMove, AxisTweensMoveOneAxisAndLeaveTheOthersToEachOther) {
    Stage s;
    GameObject& parent = s.tw.world.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    s.t.setParent(&parent.transform(), false);
    s.t.setLocalPosition({0, 0, 5});
    // Two tweens of different length write to one transform at the same time, one in world and one
    // in local space. With the parent at x 10, world x 12 is local x 2; had either tween written
    // the whole position, it would have undone the other's axis or the z of 5.
    Tweens::moveX(s.t, 12, 1);
    Tweens::localMoveY(s.t, 3, 0.5);
    s.tw.stepSeconds(1.1);
    EXPECT_EQ(s.t.position(), (Vector3{12, 3, 5}));
    EXPECT_EQ(s.t.localPosition(), (Vector3{2, 3, 5}));

    Tweens::localMove(s.t, {0, 0, 0}, 0.5);
    Tweens::scale(s.t, {2, 3, 1}, 0.5);
    s.tw.stepSeconds(0.6);
    EXPECT_EQ(s.t.position(), (Vector3{10, 0, 0}));
    EXPECT_EQ(s.t.localScale(), (Vector3{2, 3, 1}));
}

TEST(TweenFrom, TakesTheGivenStartAtOnceEvenBeforeItsDelay) {
    Stage s;
    // With from() the given 0 becomes the start and the scale the object had becomes the end. The
    // next check comes before any step, so the start must be applied by the call itself.
    Tween grow = Tweens::scale(s.t, 0, 0.5).from().setDelay(0.2).setEase(Ease::Linear);
    EXPECT_EQ(s.t.localScale(), (Vector3{0, 0, 0}));
    s.tw.stepSeconds(0.1);
    EXPECT_EQ(s.t.localScale(), (Vector3{0, 0, 0}));
    // This makes 0.45 s: 0.2 s of delay and 0.25 s of the 0.5 s run, hence half the scale.
    s.tw.stepSeconds(0.35);
    EXPECT_NEAR(s.t.localScale().x, 0.5, 1e-4);
    s.tw.stepSeconds(0.5);
    EXPECT_EQ(s.t.localScale(), Vector3::one());
}

TEST(TweenColour, FadesTheAlphaAloneAndTintsAnythingWithAColour) {
    Stage s;
    auto& tint = s.box.addComponent<Tinted>();
    tint.setColor({1, 0.5f, 0.25f, 1});
    Tweens::fade(tint, 0, 1).setEase(Ease::Linear);
    s.tw.stepSeconds(0.5);
    EXPECT_NEAR(tint.color().a, 0.5, 1e-4);
    // The new red, green and blue must survive to the end, which works only if the fade writes
    // alpha alone and reads the other channels afresh.
    tint.setColor({0, 1, 0, tint.color().a});  // someone recolours it meanwhile
    s.tw.stepSeconds(0.6);
    EXPECT_EQ(tint.color(), (Color{0, 1, 0, 0}));

    Tweens::color(tint, Color{1, 1, 1, 1}, 0.5).setEase(Ease::Linear);
    s.tw.stepSeconds(0.25);
    EXPECT_NEAR(tint.color().r, 0.5, 1e-4);
    EXPECT_NEAR(tint.color().a, 0.5, 1e-4);
    s.tw.stepSeconds(0.3);
    EXPECT_EQ(tint.color(), Color::white());
}

TEST(TweenColour, TakesAColourFieldAsWell) {
    Stage s;
    auto& paint = s.box.addComponent<Painted>();
    Tweens::color(paint, Color{0, 0, 1, 1}, 0.5).setEase(Ease::Linear);
    // Both tweens touch alpha, but the fade lasts 1 s and the colour tween 0.5 s, so the fade has
    // the last word and alpha ends at 0.5.
    Tweens::fade(paint, 0.5f, 1).setEase(Ease::Linear);
    s.tw.stepSeconds(0.25);
    EXPECT_NEAR(paint.color.r, 0.5, 1e-4);
    EXPECT_NEAR(paint.color.b, 1, 1e-4);
    s.tw.stepSeconds(0.85);
    EXPECT_EQ(paint.color, (Color{0, 0, 1, 0.5f}));
    // Kill returns how many tweens it stopped; zero shows that both had already left by
    // themselves.
    EXPECT_TRUE(Tweens::kill(s.box) == 0);
}

TEST(TweenAnchoredPosition, MovesAUiRectangle) {
    Stage s;
    auto& rect = s.box.addComponent<Anchored>();
    rect.setAnchoredPosition({100, 50});
    Tween tw = Tweens::anchorPos(rect, {300, -50}, 0.5).setEase(Ease::Linear);
    s.tw.stepSeconds(0.25);
    EXPECT_NEAR(rect.anchoredPosition().x, 200, 1e-3);
    s.tw.stepSeconds(0.3);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{300, -50}));
    s.tw.world.destroy(rect);
    // Starting a tween on a component that was just destroyed must log no error. Forty steps are
    // about 0.67 s, longer than the tween would run.
    Tweens::anchorPos(rect, {0, 0}, 0.5);
    s.tw.step(40);
    EXPECT_EQ(s.tw.console.count(LogType::Error), 0);
}
