#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/app/AppProcess.h"

namespace fs = std::filesystem;

namespace {
const fs::path kTours = fs::path(OSK_TEST_DIR) / ".." / "tools" / "tour";

// The volume's connectivity probes point at this machine, where no test serves them.
std::string withoutProbeFailures(std::string output) {
    const std::string probeFailure = "\nError: Test for http://127.0.0.1:";
    for (size_t at; (at = output.find(probeFailure)) != std::string::npos;) output.erase(at, probeFailure.size());
    return output;
}

// Plays a tour script headless in `dir`, where its screenshots land; the output.
std::string playTour(const fs::path& dir, const std::string& script) {
    AppProcess app({"--headless", "--data-dir", (dir / "data").string(), "--frames", "60000", "--script", (kTours / script).string()},
                   dir);
    int code = app.waitForExit(600);
    EXPECT_EQ(code, 0) << app.output();
    EXPECT_EQ(app.output().find("The input script ended waiting"), std::string::npos) << app.output();
    EXPECT_EQ(withoutProbeFailures(app.output()).find("\nError"), std::string::npos) << app.output();
    return app.output();
}

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

// The same scripts make the pictures in docs/screens (tools/take_screens.sh).
TEST(Tour, AFirstStartShowsLogoAndIntroThenAChapterRunsItsFilmsAndASecondStartSkipsTheIntro) {
    fs::path dir = fs::temp_directory_path() / ("osk-tour-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    std::string first = playTour(dir, "first-start.txt");
    EXPECT_EQ(occurrences(first.substr(0, first.find("Loading:Interface")), "LOADED_SCENE=VideoPlayer"), 2) << "logo and intro";
    expectInOrder(first, {"Loading:VideoPlayer", "Screenshot written to logo-film.png", "targetMovie=logo.mp4",
                          "Loading:VideoPlayer", "Screenshot written to intro-film.png", "Loading:Interface",
                          // chapter 2, then back, then Escape
                          "Loading:Interface_Capitol", "Chapter elements of Cap2: 1, 2, 3, 4, 5, 6, 7, 8",
                          "Loading:Interface", "Loading:Interface_Capitol", "Loading:Interface", "Loading:Interface_Capitol",
                          // play: the lesson film, whose end goes on to the game's intro film
                          "Processing:c2part1 - MOVIE - PART", "Loading:VideoPlayer", "Processing:c2i1 - MOVIE - GAME_INTRO",
                          // back from the film to the chapter screen, play again, and the game opens
                          "Loading:Interface_Capitol", "Processing:c2i1", "Processing:cap2game1 - GAME - NONE",
                          "Loading:cap2game1", "Loading:Interface"});
    EXPECT_NE(fileText(dir / "chapter-screen.png"), fileText(dir / "chapter-screen-later.png")) << "the marker moved on";

    // The logo, home, and the game's intro film: no second film before the game.
    std::string second = playTour(dir, "second-start.txt");
    expectInOrder(second, {"Loading:VideoPlayer", "targetMovie=logo.mp4", "Loading:VideoPlayer", "Loading:cap2game1"});
    EXPECT_EQ(occurrences(second, "LOADED_SCENE=VideoPlayer"), 2) << second;

    // Every dead end a child once met, walked into and out of: the quit question (Escape,
    // Escape), the magazine's enlarged picture (back button, backdrop, Escape), the
    // difficulty screen (Escape, back button), a film's Escape, and the quit's check mark.
    std::string third = playTour(dir, "dead-ends.txt");
    expectInOrder(third, {"Asking whether to close the application", "Loading:Revista", "Loading:Interface",
                          "Loading:Interface_Capitol", "Loading:DifficultySelector", "Loading:Interface_Capitol",
                          "Loading:DifficultySelector", "Loading:Interface_Capitol", "Loading:Interface", "Loading:VideoPlayer",
                          "Loading:cap3game1", "Loading:Interface", "Asking whether to close the application",
                          "Closing the application"});
    EXPECT_NE(fileText(dir / "magazine-detail.png"), fileText(dir / "magazine-after-detail.png"));

    for (const char* shot : {"logo-film.png", "intro-film.png", "home.png", "chapter-screen.png", "lesson-film.png",
                             "game-intro-film.png", "game-placeholder.png", "direct-game-intro.png", "quit-question.png",
                             "magazine-detail.png", "difficulty-screen.png"})
        EXPECT_GT(fs::file_size(dir / shot), 20000u) << shot;
    fs::remove_all(dir);
}
