/*
 * Checks the full-screen veil that fades to black and back, its state events, and what KillFade
 * does to a running or waiting fade. The fixture creates a veil, records every FadeEvent with the
 * time since the request, and the tests compare that record with the veil's colour, state and
 * active flag. A normal fade raises IN_TRANSITION when it starts and an end state when it
 * finishes. Once killed, a veil accepts no further fades.
 */
#include "framework/Visual/FadeScreen/FadeScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/Core/Time.h"
#include "engine/Tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Visual;
using engine::LogType;

namespace {
// One FadeEvent as the fixture heard it.
struct Raised {
    FadeState state;
    double at;  // seconds after the request
};

// Holds the world and the event record for a test. Tests index raised by position, so one veil per
// test keeps the order readable.
struct FadeWorld : ::testing::Test {
    TestWorld t;
    // The first frame of a world has no length.
    FadeWorld() { t.step(); }
    std::vector<Raised> raised;
    double requestedAt = 0;

    FadeScreen& veil(FadeState initial = FadeState::INVISIBLE) {
        FadeScreen& f = FadeScreen::CreateFadeScreen(initial, "foreground9");
        // The handler is added after creation, so the record begins with the first fade or kill
        // and not with the setting of the initial state.
        f.FadeEvent.add([this](FadeScreen&, FadeState s) { raised.push_back({s, engine::Time::time() - requestedAt}); });
        requestedAt = engine::Time::time();
        return f;
    }
    static float alpha(FadeScreen& f) { return f.sRenderer->color.a; }
};
// The length of one stepped frame at 60 frames a second, in seconds.
constexpr double frame = 1.0 / 60.0;
}  // namespace

// Games ask for fades from their own frame callbacks.
struct OnNextUpdate : engine::Component {
    std::function<void()> fn;
    void update() override {
        // fn is emptied before the call, so the callback runs once, and it may set a new fn for a
        // later update.
        if (auto f = std::exchange(fn, nullptr)) f();
    }
};

TEST_F(FadeWorld, FadeInOutRaisesEachStateAtItsTime) {
    FadeScreen* f = nullptr;
    // The veil is made inside an update, so requestedAt and the start of the fade share the same
    // game time. The callback writes to the local f, which is still alive while the world is
    // stepped below.
    t.world.createObject("Game").addComponent<OnNextUpdate>().fn = [&] {
        f = &veil();
        f->FadeInOut(0.7f, 0.5f);
    };
    t.stepSeconds(3);
    ASSERT_EQ(raised.size(), 4u);
    const FadeState order[] = {FadeState::IN_TRANSITION, FadeState::VISIBLE, FadeState::IN_TRANSITION, FadeState::INVISIBLE};
    // Fade-in ends at 0.7, the hold of 0.5 costs one frame extra, and the fade-out takes another
    // 0.7: 0.7 + 0.5 + 0.7 = 1.9, plus that frame.
    const double times[] = {0, 0.7, 1.2 + frame, 1.9 + frame};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(raised[i].state, order[i]) << "event " << i;
        // The fades are tweens, which advance in the frame that made them.
        EXPECT_NEAR(raised[i].at, times[i], frame * 1.01) << "event " << i;
    }
    // The gaps between events are checked far more tightly than the times themselves, since a
    // shift common to all events cancels out: 31 frames for the hold, 42 for the fade-out.
    EXPECT_NEAR(raised[2].at - raised[1].at, 0.5 + frame, 1e-6) << "the hold";
    EXPECT_NEAR(raised[3].at - raised[2].at, 0.7, 1e-6) << "the fade-out";
    EXPECT_EQ(f->CurrentState(), FadeState::INVISIBLE);
    EXPECT_FALSE(f->gameObject().activeSelf()) << "a faded-out veil is put away";
}

TEST_F(FadeWorld, TheVeilIsBlackAtTheEndOfAFadeInAndHalfwayInTheMiddle) {
    FadeScreen& f = veil();
    f.FadeIn(0.5f);
    EXPECT_TRUE(f.gameObject().activeSelf());
    EXPECT_EQ(alpha(f), 0);
    t.stepSeconds(0.25);
    // One frame of a 0.5-second fade changes alpha by about 0.033, so the tolerance of 0.01 would
    // catch a fade that is a single frame off.
    EXPECT_NEAR(alpha(f), 0.5f, 0.01f) << "linear";
    // The extra frame carries the tween past its end, so that rounding cannot leave it just short.
    t.stepSeconds(0.25 + frame);
    EXPECT_EQ(f.sRenderer->color, engine::Color::black());
    EXPECT_EQ(f.CurrentState(), FadeState::VISIBLE);
}

TEST_F(FadeWorld, AFadeOutDuringAFadeInIsRefusedWithTheInProgressWarning) {
    FadeScreen& f = veil();
    f.FadeIn(0.5f);
    t.stepSeconds(0.2);
    f.FadeOut(0.5f);
    EXPECT_EQ(t.console.count(LogType::Warning, "Cannot start new fade operation because one is already in progress!"), 1);
    t.stepSeconds(0.5);
    // Just the start and the end of the fade-in are recorded; the refused fade-out raises nothing.
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1].state, FadeState::VISIBLE) << "the fade-in went on";
}

TEST_F(FadeWorld, KillingAFadeInCompletesItThenSettlesInTheEndState) {
    FadeScreen& f = veil();
    f.FadeIn(0.5f);
    t.stepSeconds(0.2);
    f.KillFade(FadeState::INVISIBLE, true);
    // The first event is the IN_TRANSITION from FadeIn. Killing then completes the tween, which
    // raises VISIBLE, and finally raises the requested end state because triggerEvent is true.
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[1].state, FadeState::VISIBLE) << "from the completed tween";
    EXPECT_EQ(raised[2].state, FadeState::INVISIBLE);
    EXPECT_EQ(f.CurrentState(), FadeState::INVISIBLE);
    EXPECT_EQ(alpha(f), 0);
    EXPECT_TRUE(f.Killed);
}

TEST_F(FadeWorld, AKilledVeilRefusesEveryFurtherFade) {
    FadeScreen& f = veil();
    f.KillFade(FadeState::VISIBLE, false);
    EXPECT_TRUE(raised.empty()) << "no event without triggerEvent";
    // The end state is applied to the colour even when no event is asked for.
    EXPECT_EQ(f.sRenderer->color, engine::Color::black());
    f.FadeIn(0.3f);
    f.FadeOut(0.3f);
    f.FadeInOut(0.3f, 0.1f);
    t.stepSeconds(1);
    // One warning for each of the three calls, so FadeInOut must not warn a second time through
    // its own fade-in or fade-out.
    EXPECT_EQ(t.console.count(LogType::Warning,
                              "Fade screen instance cannot be re-used after kill! Method call will be ignored!"),
              3);
    EXPECT_TRUE(raised.empty());
}

TEST_F(FadeWorld, KillingDuringTheHoldOfFadeInOutStopsTheFadeOut) {
    FadeScreen& f = veil();
    f.FadeInOut(0.3f, 0.5f);
    t.stepSeconds(0.5);
    // At 0.5 seconds the 0.3-second fade-in is over and the hold runs until about 0.8, so no tween
    // is active and the pending fade-out is what must be cancelled. The next 2 seconds would have
    // shown it.
    f.KillFade(FadeState::VISIBLE, false);
    t.stepSeconds(2);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(f.CurrentState(), FadeState::VISIBLE);
    EXPECT_EQ(f.sRenderer->color, engine::Color::black());
}

TEST_F(FadeWorld, KillingInTransitionIsRefused) {
    FadeScreen& f = veil();
    try {
        f.KillFade(FadeState::IN_TRANSITION, true);
        // Reached just when KillFade does not throw; without it a missing exception would pass
        // unnoticed.
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid state for kill!");
    }
    // The state is checked before anything changes, so the veil can still be used after the error.
    EXPECT_FALSE(f.Killed);
}

TEST_F(FadeWorld, AVeilCreatedVisibleIsBlackButInactiveUntilTheFirstFade) {
    FadeScreen& f = veil(FadeState::VISIBLE);
    EXPECT_EQ(f.gameObject().name(), "FadeScreen");
    EXPECT_FALSE(f.gameObject().activeSelf());
    EXPECT_EQ(f.sRenderer->color, engine::Color::black());
    EXPECT_EQ(f.CurrentState(), FadeState::VISIBLE);
    f.FadeOut(0.4f);
    EXPECT_TRUE(f.gameObject().activeSelf());
    // The event is raised within FadeOut itself, as no frame has been stepped since the call.
    EXPECT_EQ(raised.at(0).state, FadeState::IN_TRANSITION);
}

TEST_F(FadeWorld, TheVeilIsOneBlackPixelStretchedOverTheScreenOnItsLayer) {
    FadeScreen& f = veil();
    EXPECT_EQ(alpha(f), 0);
    EXPECT_EQ(f.sRenderer->sortingLayerName, "foreground9");
    ASSERT_TRUE(f.sRenderer->sprite);
    EXPECT_EQ(f.sRenderer->sprite->texture()->width(), 1);
    EXPECT_EQ(f.sRenderer->sprite->texture()->pixel(0, 0), engine::Color::black());
    engine::Vector2 size = f.sRenderer->sprite->size();
    engine::Vector3 scale = f.transform().localScale();
    // Sprite size and scale are multiplied because the covered area in world units is what counts,
    // however the pixel's size and the scale share it.
    EXPECT_NEAR(size.x * scale.x, 35.52f, 1e-4f);
    EXPECT_NEAR(size.y * scale.y, 20.0f, 1e-4f);
    EXPECT_EQ(f.sRenderer->sprite->pivot(), (engine::Vector2{0.5f, 0.5f}));
}
