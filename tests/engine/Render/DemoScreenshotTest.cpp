/*
 * Starts the built application once for the whole suite, then lets the tests sample the one
 * screenshot and log it left. SetUpTestSuite runs the command and fills the static exit code,
 * picture and log; SetUp stops a test early if the run failed or the picture is not 1920x1080,
 * since the pixel positions are fixed for that size. Colours are compared with a tolerance or
 * counted over a box, so small differences in drawing do not matter.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/Render/Texture.h"

// The demo scene rendered by the application itself, headless, to a PNG; the test reads
// the file back and looks at colours where the scene puts its pictures.
namespace {
namespace fs = std::filesystem;
using engine::Color;
using engine::Texture;

struct Px {
    int r, g, b;
};
Px at(const Texture& t, int x, int y) {
    Color c = t.pixel(x, y);
    // Adding 0.5 before the cut to int rounds to the nearest: 0.5 * 255 = 127.5 becomes 128.
    return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
}
// The tolerance holds for each channel by itself, not for their sum.
bool near(Px a, Px b, int tol = 10) { return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol; }
// How many pixels of a box (centre, half size) satisfy `test`.
int count(const Texture& t, int cx, int cy, int half, const std::function<bool(Px)>& test) {
    int n = 0;
    // Both ends are included, so a half size of 60 looks at 121 x 121 = 14641 pixels; the limits
    // in the tests are to be read against that.
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) n += test(at(t, x, y));
    return n;
}

const Px sky{128, 200, 240}, hill{76, 175, 80}, darkHill{62, 142, 65};

class DemoScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps runs at the same time out of each other's folder.
        dir = new fs::path(fs::temp_directory_path() / ("osk-demo-" + std::to_string(::getpid())));
        fs::create_directories(*dir);
        fs::path png = *dir / "demo.png";
        // The dummy audio driver spares the run a sound device. The quotes keep paths with spaces
        // whole, and 2>&1 after the redirection puts errors into the same log.
        std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + OSK_APP_PATH + "' --headless --scene RenderDemo --data-dir '" +
                          dir->string() + "' --screenshot '" + png.string() + "' --screenshot-frame 30 > '" +
                          (*dir / "log.txt").string() + "' 2>&1";
        exitCode = std::system(cmd.c_str());
        picture = new std::shared_ptr<Texture>(Texture::fromSurface(IMG_Load(png.c_str()), "demo"));
        std::ifstream in(*dir / "log.txt");
        log = new std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void TearDownTestSuite() {
        delete picture;
        delete log;
        std::error_code ec;
        // With an error code the removal does not throw, so a leftover file can't fail the suite.
        fs::remove_all(*dir, ec);
        delete dir;
    }
    void SetUp() override {
        // The code starts at -1, so it passes only after a command that really ended with 0.
        ASSERT_EQ(exitCode, 0);
        ASSERT_TRUE(*picture) << "no screenshot was written";
        ASSERT_EQ((*picture)->width(), 1920);
        ASSERT_EQ((*picture)->height(), 1080);
    }
    const Texture& shot() const { return **picture; }

    static inline fs::path* dir = nullptr;
    static inline int exitCode = -1;
    static inline std::shared_ptr<Texture>* picture = nullptr;
    static inline std::string* log = nullptr;
};
}  // namespace

TEST_F(DemoScreenshot, TheSceneLoadsWithoutAnErrorOrWarning) {
    // The word is looked for anywhere in the log, so a line that merely mentions it fails the test
    // too.
    EXPECT_EQ(log->find("Error"), std::string::npos) << *log;
    EXPECT_EQ(log->find("Warning"), std::string::npos) << *log;
    EXPECT_NE(log->find("Screenshot written to"), std::string::npos) << *log;
}

TEST_F(DemoScreenshot, TheSvgBackdropShowsSkyAndTwoHills) {
    EXPECT_TRUE(near(at(shot(), 100, 560), sky));
    EXPECT_TRUE(near(at(shot(), 100, 760), hill));
    EXPECT_TRUE(near(at(shot(), 960, 1000), darkHill));
}

TEST_F(DemoScreenshot, ThePngSunSitsWhereItsObjectIs) {
    // World (-6.5, 3.4) is pixel (310, 200): a yellow disc with an orange rim at 104 px.
    EXPECT_TRUE(near(at(shot(), 310, 200), {255, 210, 60}));
    // The rim is met at 310 + 104 = 414 to the right and 200 - 104 = 96 above. The last check, 130
    // below the centre, is already outside the disc.
    EXPECT_TRUE(near(at(shot(), 414, 200), {255, 140, 0}));
    EXPECT_TRUE(near(at(shot(), 310, 96), {255, 140, 0}));
    EXPECT_TRUE(near(at(shot(), 310, 330), sky));
}

TEST_F(DemoScreenshot, TheThreeEmojiFiguresHaveTheirColours) {
    auto dark = [](Px p) { return p.r < 90 && p.g < 90 && p.b < 90; };
    auto white = [](Px p) { return p.r > 225 && p.g > 225 && p.b > 225; };
    auto blue = [](Px p) { return p.b > p.r + 60 && p.b > 150; };
    auto yellow = [](Px p) { return p.r > 200 && p.g > 150 && p.b < 90; };
    // Penguin at (560, 680), fish at (960, 680), sunflower at (1360, 680).
    EXPECT_GT(count(shot(), 560, 680, 60, dark), 500);
    EXPECT_GT(count(shot(), 560, 680, 60, white), 300);
    EXPECT_GT(count(shot(), 960, 680, 60, blue), 2000);
    EXPECT_GT(count(shot(), 1360, 680, 60, yellow), 1000);
    // Yellow in the fish's box would mean that the sunflower was drawn in the wrong place.
    EXPECT_EQ(count(shot(), 960, 680, 60, yellow), 0);
}

TEST_F(DemoScreenshot, TheRomanianTextIsDrawnWhiteWithItsOutline) {
    auto white = [](Px p) { return p.r > 240 && p.g > 240 && p.b > 240; };
    // The outline is thin and blends with what is beside it, hence twice the usual tolerance.
    auto outline = [](Px p) { return near(p, {26, 58, 106}, 20); };
    // Both lines of the greeting, centred at (1110, 180).
    EXPECT_GT(count(shot(), 1110, 140, 25, white), 100);
    EXPECT_GT(count(shot(), 1110, 140, 25, outline), 50);
    EXPECT_GT(count(shot(), 1110, 225, 25, white), 50);
    // This box covers rows 280 to 320, below the second line, where no text may reach.
    EXPECT_EQ(count(shot(), 1110, 300, 20, white), 0);
}

TEST_F(DemoScreenshot, TheParticleBurstHasSpreadAroundItsEmitter) {
    // Whatever is neither sky nor nearly white counts as a particle, so no other picture may reach
    // into the box.
    auto particle = [](Px p) { return !near(p, sky, 30) && !(p.r > 240 && p.g > 240 && p.b > 240); };
    // Half a second after the burst at (1560, 320) the particles form a ring about it.
    EXPECT_GT(count(shot(), 1560, 320, 150, particle), 3000);
    // This box has 41 x 41 = 1681 pixels. Fewer than 100 matches means a nearly empty middle, so
    // particles still heaped on the emitter would fail.
    EXPECT_LT(count(shot(), 1560, 320, 20, particle), 100);
}

TEST_F(DemoScreenshot, TheLineFrameIsClosed) {
    // Top, bottom, and the closing left edge of the outline around the figures.
    EXPECT_TRUE(near(at(shot(), 960, 530), {255, 255, 255}));
    EXPECT_TRUE(near(at(shot(), 960, 830), {255, 255, 255}));
    // A line that stopped at its last point could still pass the two checks above; this side shows
    // that it returns to its start.
    EXPECT_TRUE(near(at(shot(), 360, 680), {255, 255, 255}));
}
