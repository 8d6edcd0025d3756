/*
 * Checks when the component beside a particle system reports that the effect is done, and that it
 * does so once per play. The fixture builds a short burst effect, adds the event component and
 * notes the time of each report in doneAt. The tests then step the world and compare those times
 * with the moment play began, with tolerances counted in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Render/ParticleSystem.h"
#include "framework/Events/ParticleSystemEvent.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace OskUtils::Events;

namespace {

class ParticleDone : public ::testing::Test {
protected:
    // A burst of particles that live one second, from a system that runs half a second.
    ParticleSystem& effect(bool playOnStart = true) {
        GameObject& go = tw.world.createObject("Effect");
        auto& ps = go.addComponent<ParticleSystem>();
        ps.playOnStart = playOnStart;
        // Setting the lowest bit keeps the seed from being zero whatever testSeed returns.
        ps.seed = unsigned(testSeed() | 1);
        ps.duration = 0.5f;
        // All 20 particles are born at time 0 and live exactly 1 s, so the effect is over at 1 s,
        // not when its 0.5 s duration ends.
        ps.startLifetime = {1, 1};
        ps.bursts = {{0, 20}};
        return ps;
    }
    // The default of -1 sets no limit, so the report waits for the particles to die.
    ParticleSystemEvent& listen(ParticleSystem& ps, float maxLifeTime = -1) {
        auto& ev = ps.gameObject().addComponent<ParticleSystemEvent>();
        ev.maxLifeTime = maxLifeTime;
        ev.ParticleSystemDone.add([this](ParticleSystemEvent&) { doneAt.push_back(Time::time()); });
        return ev;
    }
    void runFor(double seconds) { tw.stepSeconds(seconds); }

    TestWorld tw;
    std::vector<double> doneAt;
};

}  // namespace

TEST_F(ParticleDone, ComesOnceWhenTheLastParticleHasDied) {
    ParticleSystem& ps = effect();
    listen(ps);
    tw.step();
    double started = Time::time();
    ASSERT_TRUE(tw.stepUntil([&] { return !doneAt.empty(); }, 120));
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_NEAR(doneAt[0] - started, 1.0, 2.5 / 60);
    runFor(3);
    EXPECT_EQ(doneAt.size(), 1u);
}

TEST_F(ParticleDone, ALimitedLoopingEffectIsStoppedAfterItsTimeAndReportsOncePerPlay) {
    ParticleSystem& ps = effect();
    ps.looping = true;
    // Steady emission keeps particles alive at all times, so only the 2 s limit can end this
    // looping effect.
    ps.rateOverTime = 30;
    listen(ps, 2);
    tw.step();
    double started = Time::time();
    ASSERT_TRUE(tw.stepUntil([&] { return !doneAt.empty(); }, 200));
    // The report comes with the stop at the limit, half a frame of tolerance, and doesn't wait for
    // the particles still in flight.
    EXPECT_NEAR(doneAt[0] - started, 2.0, 0.5 / 60);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_GT(ps.particleCount(), 0);  // the last ones still fly out their lives

    runFor(3);
    EXPECT_EQ(ps.particleCount(), 0);
    // The death of the last particles after the stop is not reported again.
    EXPECT_EQ(doneAt.size(), 1u);

    // Played again, it is a new play with its own limit and its own event.
    ps.play();
    tw.step();  // the first frame that sees it playing
    double replayed = Time::time();
    runFor(2.5);
    ASSERT_EQ(doneAt.size(), 2u);
    EXPECT_NEAR(doneAt[1] - replayed, 2.0, 0.5 / 60);
}

TEST_F(ParticleDone, AnEffectThatWaitsToBePlayedReportsOnlyAfterItsPlay) {
    ParticleSystem& ps = effect(false);
    listen(ps);
    runFor(3);
    // Having no particles isn't enough: an effect that has never been played doesn't count as
    // done.
    EXPECT_TRUE(doneAt.empty());

    ps.play();
    double played = Time::time();
    runFor(2);
    ASSERT_EQ(doneAt.size(), 1u);
    EXPECT_NEAR(doneAt[0] - played, 1.0, 2.5 / 60);
}

TEST_F(ParticleDone, APooledEffectMovedAndPlayedAgainAfterAResetReportsToItsNewHandlersOnly) {
    ParticleSystem& ps = effect();
    ParticleSystemEvent& ev = listen(ps);
    runFor(1.5);
    ASSERT_EQ(doneAt.size(), 1u);

    // Drops the handler that listen added, so doneAt must stay at one entry while the component
    // itself goes on watching the effect.
    ev.ResetEvent();
    int fresh = 0;
    ev.ParticleSystemDone.add([&](ParticleSystemEvent& target) {
        EXPECT_EQ(&target, &ev);
        ++fresh;
    });
    ps.transform().setPosition({4, -2, 0});
    ps.play();
    double replayed = Time::time();
    ASSERT_TRUE(tw.stepUntil([&] { return fresh > 0; }, 120));
    EXPECT_NEAR(Time::time() - replayed, 1.0, 2.5 / 60);
    // Another second shows that the new handler isn't called twice for the one play.
    runFor(1);
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(doneAt.size(), 1u);
}

TEST_F(ParticleDone, APausedEffectIsNotDone) {
    ParticleSystem& ps = effect();
    // Without the burst its particles can't hold back the report, which is expected one step after
    // the stop.
    ps.bursts.clear();
    ps.looping = true;
    listen(ps);
    tw.step();
    ps.pause();
    runFor(2);
    EXPECT_TRUE(doneAt.empty());
    ps.stop();
    tw.step();
    EXPECT_EQ(doneAt.size(), 1u);
}

TEST_F(ParticleDone, AHandlerThatPlaysTheEffectAgainIsNotUndone) {
    ParticleSystem& ps = effect();
    ParticleSystemEvent& ev = listen(ps);
    ev.ParticleSystemDone.add([&](ParticleSystemEvent&) {
        // listen's handler runs first, so doneAt already holds this report. The check for 1
        // replays the effect just once; without it each report would start another play.
        if (doneAt.size() == 1) ps.play();
    });
    runFor(1.2);
    ASSERT_EQ(doneAt.size(), 1u);
    // The first report comes at about 1.0 s, so at 1.2 s the replay is some 0.2 s into its 0.5 s
    // duration. A component that reset the effect after its handlers would have stopped it.
    EXPECT_TRUE(ps.isPlaying());
    runFor(1.2);
    EXPECT_EQ(doneAt.size(), 2u);
}
