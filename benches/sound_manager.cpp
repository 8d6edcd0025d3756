// What the sound manager costs: 200 plays (each a new sound with its own source), 200 plays
// that reuse finished sounds, the play that first cleans up 200 finished ones, and a frame
// while 200 sounds wait for their end.
#include <benchmark/benchmark.h>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"
#include "framework/Sound/AudibleSound.h"
#include "framework/Sound/SoundManager.h"

using namespace OskUtils::Sound;

namespace {
constexpr int plays = 200;

void setUp() {
    engine::Console::setQuiet(true);
    engine::Application::setHeadless(true);
    engine::Resources::setContentRoot(OSK_CONTENT_DIR);
}

// A manager of its own with one registered clip; dropped again with the world's objects.
struct Bench {
    Bench() {
        SoundManager::reset();
        sm = SoundManager::getInstance();
        clip = sm->addSound(engine::AudioClip::load("Test/tone"));
    }
    ~Bench() {
        sm->StopAll();
        sm.reset();
        SoundManager::reset();
    }
    // Every sound stopped and its source gone, as after a scene's sounds have ended; a
    // frame lets the world forget the stopped waits, as it does in a running game.
    void clear() {
        sm->StopAll();
        sm->CleanUp();
        world.step();
    }
    engine::World world;
    std::shared_ptr<SoundManager> sm;
    std::shared_ptr<SoundClip> clip;
};
}  // namespace

static void TwoHundredPlays(benchmark::State& state) {
    setUp();
    Bench b;
    for (auto _ : state) {
        for (int i = 0; i < plays; ++i) benchmark::DoNotOptimize(b.sm->Play(b.clip));
        state.PauseTiming();
        b.clear();
        state.ResumeTiming();
    }
    state.counters["per play"] = benchmark::Counter(double(plays) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(TwoHundredPlays)->Unit(benchmark::kMicrosecond);

// Each play scans the remembered sounds for a finished one of the clip.
static void TwoHundredPlaysReusingFinishedSounds(benchmark::State& state) {
    setUp();
    Bench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.clear();
        for (int i = 0; i < plays - 1; ++i) b.sm->Play(b.clip);
        b.sm->StopAll();
        state.ResumeTiming();
        for (int i = 0; i < plays; ++i) benchmark::DoNotOptimize(b.sm->Play(b.clip, b.sm->defaultPlayer(), true));
    }
}
BENCHMARK(TwoHundredPlaysReusingFinishedSounds)->Unit(benchmark::kMicrosecond);

// The play that finds 200 remembered sounds and destroys the sources of the finished ones.
static void ThePlayThatCleansUpTwoHundred(benchmark::State& state) {
    setUp();
    Bench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.clear();
        for (int i = 0; i < SoundManager::MaxAudioSourceThershold; ++i) b.sm->Play(b.clip);
        b.sm->StopAll();
        state.ResumeTiming();
        benchmark::DoNotOptimize(b.sm->Play(b.clip));
    }
}
BENCHMARK(ThePlayThatCleansUpTwoHundred)->Unit(benchmark::kMicrosecond);

// A world frame while 200 sounds wait for their end (the clip is long enough to outlast it).
static void AFrameWithTwoHundredSoundsPlaying(benchmark::State& state) {
    setUp();
    Bench b;
    for (int i = 0; i < plays; ++i) b.sm->Play(b.clip);
    int frames = 0;
    for (auto _ : state) {
        b.world.step();
        if (++frames == 50) {  // before the 1 s clip ends in game time
            state.PauseTiming();
            b.clear();
            for (int i = 0; i < plays; ++i) b.sm->Play(b.clip);
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(AFrameWithTwoHundredSoundsPlaying)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
