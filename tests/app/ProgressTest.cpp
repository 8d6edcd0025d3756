#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "tests/app/AppProcess.h"

namespace fs = std::filesystem;

namespace {
const fs::path kTours = fs::path(OSK_TEST_DIR) / ".." / "tools" / "tour";

// Plays a tour headless in `dir` with the draws of seed 7; the output.
std::string playTour(const fs::path& dir, const std::string& script) {
    AppProcess app({"--headless", "--data-dir", (dir / "data").string(), "--frames", "60000", "--script", (kTours / script).string()},
                   dir, {{"OSK_RANDOM_SEED", "7"}});
    EXPECT_EQ(app.waitForExit(600), 0) << app.output();
    EXPECT_EQ(app.output().find("The input script ended waiting"), std::string::npos) << app.output();
    return app.output();
}

struct Rgb {
    int r, g, b;
};
// The colour of a screenshot's pixel, from the bottom-left corner as the scripts count.
Rgb pixel(const fs::path& png, int x, int y) {
    SDL_Surface* s = IMG_Load(png.c_str());
    EXPECT_NE(s, nullptr) << png;
    if (!s) return {};
    uint32_t value = 0;
    auto* at = static_cast<uint8_t*>(s->pixels) + (1080 - 1 - y) * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&value, at, s->format->BytesPerPixel);
    Rgb c{};
    uint8_t r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    c = {r, g, b};
    SDL_FreeSurface(s);
    return c;
}
bool gold(Rgb c) { return c.r > 230 && c.g > 180 && c.g < 230 && c.b < 120; }
}  // namespace

TEST(Progress, AGameWonBeforeAQuitShowsItsStarOnItsChapterScreenAfterTheRestart) {
    fs::path dir = fs::temp_directory_path() / ("osk-progress-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    std::string won = playTour(dir, "win-a-game.txt");
    expectInOrder(won, {"Loading:cap4game1", "Good click!", "Good click!", "Good click!", "END GAME GOOD!",
                        "Flushing save file default_points.sav", "Loading:VideoPlayer"});
    EXPECT_TRUE(fs::exists(dir / "data" / "default_points.sav.sav"));

    std::string again = playTour(dir, "progress-after-restart.txt");
    expectInOrder(again, {"LOADED_SCENE=VideoPlayer", "Screenshot written to home-progress.png", "Loading:Interface_Capitol",
                          "Screenshot written to chapter-progress.png"});
    // Game 1 of chapter 4 is its second element, at (-5.25, -0.7); its badge (80 px) at the
    // element's top right, read on the star's right arm.
    fs::path chapter = dir / "chapter-progress.png";
    auto badgeArm = [](double x, double y) { return std::pair{960 + int(100 * (x + 0.62)) + 20, 540 + int(100 * (y + 0.62)) + 4}; };
    auto [wonX, wonY] = badgeArm(-5.25, -0.7);
    EXPECT_TRUE(gold(pixel(chapter, wonX, wonY)));
    auto [openX, openY] = badgeArm(-1.05, -0.7);  // game 2, not played
    EXPECT_FALSE(gold(pixel(chapter, openX, openY)));
    // On the home screen, chapter 4's first star (55 px) is gold and its second is not.
    auto homeArm = [](int slot) { return std::pair{960 + int(100 * (6.3 - 0.9 + 0.6 * slot)) + 14, 540 + int(100 * (1.6 - 1.25)) + 3}; };
    EXPECT_TRUE(gold(pixel(dir / "home-progress.png", homeArm(0).first, homeArm(0).second)));
    EXPECT_FALSE(gold(pixel(dir / "home-progress.png", homeArm(1).first, homeArm(1).second)));
    fs::remove_all(dir);
}
