// The sweets-and-eggs game's frame in its real scene, headless and without drawing: the
// whole board is searched for swaps and lines every frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/Screen.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/SceneManager.h"
#include "framework/Common/RandomInt.h"
#include "framework/Sound/SoundManager.h"
#include "games/MatchThree/Crush.h"

using namespace engine;

namespace {

struct Game {
    World world;
    Game() {
        world.addSubsystem(std::make_unique<InputSystem>());
        open();
    }
    ~Game() { OskUtils::Sound::SoundManager::reset(); }

    Crush& crush() { return *world.findObjectOfType<Crush>(); }
    // A new game: its first frame fills all 42 cells, and the sweets start to fall.
    void open() {
        world.scenes().loadScene("cap1game4");
        world.step();
    }
    bool anyFalling() {
        for (auto& c : crush().candyElements)
            if (c && c->isFalling) return true;
        return false;
    }
};

void setUp() {
    Console::setQuiet(true);
    Screen::setFixedSize(1920, 1080);
    Resources::setContentRoot(OSK_CONTENT_DIR);
    Application::setHeadless(true);
    Application::setPersistentDataPath(std::filesystem::temp_directory_path() / "osk-bench-match-three");
    OskUtils::Common::setRandomSeed(4);
}

}  // namespace

// Every sweet is on its way down: no swap can be found, so every piece is searched in full.
static void FrameOfAFullBoardWithEverySweetFalling(benchmark::State& state) {
    setUp();
    Game g;
    for (auto _ : state) {
        if (!g.anyFalling()) {
            state.PauseTiming();
            g.open();
            state.ResumeTiming();
        }
        g.world.step();
    }
}
BENCHMARK(FrameOfAFullBoardWithEverySweetFalling)->Unit(benchmark::kMicrosecond);

// The board at rest, waiting for a tap: the swap search stops at the first swap found.
static void FrameOfAFullBoardAtRest(benchmark::State& state) {
    setUp();
    Game g;
    while (g.anyFalling() || g.crush().hasAnim) g.world.step();
    for (int i = 0; i < 600 && g.crush().game_enabled; ++i) g.world.step();
    for (auto _ : state) g.world.step();
}
BENCHMARK(FrameOfAFullBoardAtRest)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
