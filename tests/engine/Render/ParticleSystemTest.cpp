/*
 * Runs particle systems in a world without a renderer and checks the counts, states and bounds
 * they report. The earlier tests let the world's steps advance time, while the last two call
 * simulate() themselves for exact spans. All of them get their system from make() and then adjust
 * its values.
 */
#include <gtest/gtest.h>

#include "engine/Render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class Particles : public ::testing::Test {
protected:
    ParticleSystem& make(bool playOnStart = true) {
        auto& ps = t.world.createObject("fx").addComponent<ParticleSystem>();
        ps.playOnStart = playOnStart;
        // The lowest bit is set so that the seed is never zero, whatever testSeed() gives.
        ps.seed = unsigned(testSeed() | 1);
        ps.startLifetime = {1, 1};
        return ps;
    }
    TestWorld t;
};
}  // namespace

TEST_F(Particles, ABurstLivesItsLifetimeThenTheSystemStopsByItself) {
    auto& ps = make();
    ps.bursts = {{0, 25}};
    t.step();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 25);
    EXPECT_TRUE(ps.isAlive());
    // The checks sit on both sides of the one-second lifetime, at about 0.92 s and 1.12 s.
    t.stepSeconds(0.9);
    EXPECT_EQ(ps.particleCount(), 25);
    t.stepSeconds(0.2);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(Particles, ContinuousEmissionFollowsItsRateWhileLooping) {
    auto& ps = make();
    ps.looping = true;
    ps.rateOverTime = 30;
    // Ten seconds outlast the test, so nothing dies and the count is what was emitted: 30 * 2 =
    // 60. Two more seconds would make 120, which the limit cuts to 70.
    ps.startLifetime = {10, 10};
    t.stepSeconds(2);
    EXPECT_NEAR(ps.particleCount(), 60, 2);
    EXPECT_TRUE(ps.isEmitting());
    ps.maxParticles = 70;
    t.stepSeconds(2);
    EXPECT_EQ(ps.particleCount(), 70);
}

TEST_F(Particles, BurstsRepeatEachCycleOfALoopingSystem) {
    auto& ps = make();
    ps.looping = true;
    ps.duration = 0.5f;
    ps.bursts = {{0.25f, 4}};
    ps.startLifetime = {5, 5};
    t.stepSeconds(1.3);
    EXPECT_EQ(ps.particleCount(), 12);  // at 0.25, 0.75 and 1.25 s
}

TEST_F(Particles, StopLetsParticlesFinishAndPauseFreezesThem) {
    auto& ps = make();
    ps.looping = true;
    ps.rateOverTime = 60;
    t.stepSeconds(0.5);
    int n = ps.particleCount();
    ps.pause();
    t.stepSeconds(2);
    EXPECT_TRUE(ps.isPaused());
    EXPECT_EQ(ps.particleCount(), n) << "nothing is born or dies while paused";
    ps.play();
    ps.stop();
    EXPECT_TRUE(ps.isStopped());
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isAlive());
    t.stepSeconds(1.1);
    EXPECT_FALSE(ps.isAlive());
    ps.play();
    ps.stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Particles, WithoutPlayOnStartNothingHappensUntilPlay) {
    auto& ps = make(false);
    ps.bursts = {{0, 5}};
    t.stepSeconds(1);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
    // A burst at time 0 comes out within play() itself, with no step in between.
    ps.play();
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(Particles, SpeedDirectionAndGravityMoveTheParticles) {
    auto& ps = make(false);
    ps.startSpeed = {2, 2};
    ps.direction = 0;
    ps.spread = 0;
    ps.emit(1);
    // 2 units a second for 0.5 s along direction 0, the x axis, gives x = 1. With a single
    // particle the centre of the bounds is its position.
    ps.simulate(0.5f);
    Bounds b = ps.bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-3);
    EXPECT_NEAR(b.center.y, 0, 1e-3);
    ps.clear();
    ps.gravityModifier = 1;
    ps.startSpeed = {0, 0};
    ps.emit(1);
    ps.simulate(0.1f);
    ps.simulate(0.1f);
    EXPECT_LT(ps.bounds().center.y, -0.2f);
}

TEST_F(Particles, ParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
    auto& ps = make(false);
    ps.startSpeed = {0, 0};
    ps.emit(1);
    ps.transform().setPosition({5, 0, 0});
    ps.simulate(0.1f);
    EXPECT_NEAR(ps.bounds().center.x, 0, 1e-3);
}
