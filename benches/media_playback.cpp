// What sound and films cost the frame: opening a film to its first picture, a frame of a
// film that follows the fixed clock, and starting a sound.
#include <benchmark/benchmark.h>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"
#include "engine/Video/VideoPlayer.h"

using namespace engine;

namespace {
void setUp() {
    Console::setQuiet(true);
    Application::setHeadless(true);
    Resources::setContentRoot(OSK_CONTENT_DIR);
}
}  // namespace

static void FilmOpenToFirstPicture(benchmark::State& state) {
    setUp();
    World w;
    auto& player = w.createObject("Screen").addComponent<VideoPlayer>();
    bool shown = false;
    player.firstFrameReady.add([&] { shown = true; });
    for (auto _ : state) {
        shown = false;
        player.openMedia("test/film2s.mp4", false);
        while (!shown) w.step();
    }
}
BENCHMARK(FilmOpenToFirstPicture)->Unit(benchmark::kMillisecond);

// The 320 x 240 test film at 25 frames a second: a film frame every 2.4 world frames.
static void FrameOfAPlayingFilm(benchmark::State& state) {
    setUp();
    World w;
    auto& player = w.createObject("Screen").addComponent<VideoPlayer>();
    player.openMedia("test/film2s.mp4");
    w.step();
    for (auto _ : state) {
        if (!player.isPlaying()) {
            state.PauseTiming();
            player.play();
            state.ResumeTiming();
        }
        w.step();
    }
}
BENCHMARK(FrameOfAPlayingFilm)->Unit(benchmark::kMicrosecond);

static void StartAndStopASound(benchmark::State& state) {
    setUp();
    World w;
    auto& source = w.createObject("Speaker").addComponent<AudioSource>();
    source.setClip(AudioClip::load("Test/tone"));
    for (auto _ : state) {
        source.play();
        source.stop();
    }
}
BENCHMARK(StartAndStopASound)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
