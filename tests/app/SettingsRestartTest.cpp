/*
 * Moves the voice slider in one run of the application and looks at it again in a second run on
 * the same data directory. Scripts of timed mouse actions drive both runs and take the
 * screenshots. The test then compares the slider's pixels alone: they must change with the drag
 * and be the same after the restart. The order of the runs matters, since the second shows what
 * the first one stored.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/app/AppProcess.h"

namespace fs = std::filesystem;

namespace {
// Screen pixels of the settings panel on a 1920x1080 screen, from the bottom-left corner.
constexpr const char* kFirstStart = R"(
scene VideoPlayer
scene VideoPlayer
scene Interface
after 90 mousedown 330 95          # the settings button, held as a grown-up does
after 220 mouseup 330 95
after 260 shot before.png
after 270 drag 1400 350 1000 350 10   # the voice slider, to the left
after 310 tap 760 210              # apply: the panel closes
after 370 mousedown 330 95
after 500 mouseup 330 95
after 540 shot after.png
after 550 quit
)";
// Press, release and screenshot are 130 and 40 apart, as at both openings in the first script, so
// the pictures show the panel at the same stage.
constexpr const char* kRestart = R"(
scene Interface
after 90 mousedown 330 95
after 220 mouseup 330 95
after 260 shot restart.png
after 270 quit
)";

// The rows of the voice slider in a screenshot, as bytes.
std::vector<uint8_t> voiceSlider(const fs::path& png) {
    SDL_Surface* s = IMG_Load(png.c_str());
    EXPECT_NE(s, nullptr) << png;
    if (!s) return {};
    std::vector<uint8_t> bytes;
    // The script counts y from the bottom and the image from the top, so heights 310 to 390 become
    // rows 690 to 770. The drag at height 350, from x 1400 to 1000, lies inside this area.
    const int top = 1080 - 390, bottom = 1080 - 310, left = 880, right = 1440;
    int bpp = s->format->BytesPerPixel;
    for (int y = top; y < bottom; ++y) {
        // Rows are stepped by pitch, since SDL may pad a row beyond its pixels.
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        bytes.insert(bytes.end(), row + left * bpp, row + right * bpp);
    }
    SDL_FreeSurface(s);
    return bytes;
}

void play(const fs::path& dir, const char* script) {
    // The temporary stream closes at the end of this statement, so the script is completely
    // written before the application starts.
    std::ofstream(dir / "script.txt") << script;
    AppProcess app({"--headless", "--data-dir", (dir / "data").string(), "--frames", "30000", "--script", (dir / "script.txt").string()},
                   dir);
    EXPECT_EQ(app.waitForExit(300), 0) << app.output();
    EXPECT_EQ(app.output().find("The input script ended waiting"), std::string::npos) << app.output();
}
}  // namespace

TEST(SettingsPanel, AVoiceVolumeSetWithTheSliderIsStillThereAfterARestart) {
    fs::path dir = fs::temp_directory_path() / ("osk-settings-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    play(dir, kFirstStart);
    play(dir, kRestart);
    auto before = voiceSlider(dir / "before.png"), after = voiceSlider(dir / "after.png");
    ASSERT_FALSE(before.empty());
    EXPECT_NE(before, after) << "the slider moved";
    EXPECT_EQ(after, voiceSlider(dir / "restart.png")) << "the restart shows the stored volume";
    fs::remove_all(dir);
}
