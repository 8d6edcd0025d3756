/*
 * Runs input scripts whose steps wait for cues, a scene load or a console line, and checks on
 * which frame the steps act. The Cues fixture parses a text into a ScriptRunner, then polls it
 * before each world step and takes an Escape press as the sign that a step ran. The last test only
 * parses, and checks what a faulty script reports.
 */
#include "engine/Platform/ScriptRunner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <thread>

#include "engine/Input/Input.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/SceneManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Two empty scenes in a content folder of the test's own.
fs::path twoScenes() {
    fs::path root = fs::temp_directory_path() / ("osk-script-" + std::to_string(getpid()));
    fs::create_directories(root / "scenes");
    for (const char* name : {"A", "B"}) std::ofstream(root / "scenes" / (std::string(name) + ".json")) << R"({"objects": []})";
    return root;
}

class Cues : public ::testing::Test {
protected:
    // Declared before runner, so it is destroyed after it: the runner is given this world's input
    // and scenes.
    TestWorld t{twoScenes()};
    std::unique_ptr<ScriptRunner> runner;

    void run(const std::string& text) {
        int errors = 0;
        runner = std::make_unique<ScriptRunner>(InputScript::parse(text, "cues.txt", errors), t.input, nullptr, t.world.scenes());
        ASSERT_EQ(errors, 0);
    }
    // Steps, as a run does, until Escape goes down; the frame it did, or 0.
    uint64_t frameOfEscape(int maxFrames = 30) {
        for (int i = 0; i < maxFrames; ++i) {
            runner->poll();
            t.step();
            if (Input::getKeyDown(KeyCode::Escape)) return Time::frameCount();
        }
        return 0;
    }
    uint64_t loadAt(const std::string& scene) {
        t.world.scenes().loadScene(scene);
        // The frame that 'after' counts from: with a load in frame 10, 'after 3' acts in frame 13.
        return Time::frameCount();
    }
};
}  // namespace

TEST_F(Cues, StepsAfterASceneCueWaitForItsLoadAndEachCueForANewOne) {
    run("scene A\nafter 3 key Escape\nscene A\nafter 2 key Escape\n");
    // Frames that pass before the cue must not count towards the 3 its step waits for.
    t.step(5);
    loadAt("B");
    EXPECT_EQ(frameOfEscape(), 0u) << "another scene is no cue";
    EXPECT_EQ(runner->waitingFor(), "the scene A");

    uint64_t first = loadAt("A");
    EXPECT_EQ(frameOfEscape(), first + 3);
    EXPECT_EQ(frameOfEscape(), 0u) << "the second cue waits for the next load of A";

    uint64_t second = loadAt("A");
    EXPECT_EQ(frameOfEscape(), second + 2);
    EXPECT_EQ(runner->waitingFor(), "");
}

TEST_F(Cues, ALineCueComesFromAnyThreadAndOnlyAfterTheCueBeforeIt) {
    run("scene B\nline Processing:c2i1\nafter 4 key Escape\n");
    Console::log("Processing:c2i1 - MOVIE - GAME_INTRO");
    EXPECT_EQ(frameOfEscape(5), 0u) << "the line came before the scene it follows";
    loadAt("B");
    // Joined at once, so the line is written before origin is read. The cue names only the start
    // of the line, which is enough to match.
    std::thread([] { Console::log("Processing:c2i1 - MOVIE - GAME_INTRO"); }).join();
    uint64_t origin = Time::frameCount();
    EXPECT_EQ(frameOfEscape(), origin + 4);
}

TEST(CueLines, BadCueLinesAreReportedWithTheirLineNumbers) {
    ConsoleRecorder console;
    int errors = 0;
    InputScript s = InputScript::parse("after 3 key Escape\nscene\nscene A B\nline   \nscene A\nafter -1 tap 1 1\nafter 0 shot\n",
                                       "bad.txt", errors);
    // Of the seven lines only the fifth, 'scene A', is valid: it gives the one cue, and the others
    // give one error each.
    EXPECT_EQ(errors, 6);
    EXPECT_TRUE(s.steps().empty());
    EXPECT_EQ(s.cues().size(), 1u);
    EXPECT_TRUE(console.contains("bad.txt:1: 'after' needs a 'scene' or 'line' cue before it"));
    EXPECT_TRUE(console.contains("bad.txt:7: 'shot' needs a file name"));
}
