#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "tests/app/AppProcess.h"
#include "tests/app/VirtualDisplay.h"

namespace fs = std::filesystem;

namespace {
// The application in a real window that fills the virtual screen, and a mouse.
class WindowedRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
        dataDir = fs::temp_directory_path() / ("osk-xvfb-" + std::to_string(getpid()));
        fs::remove_all(dataDir);
        app = std::make_unique<AppProcess>(std::vector<std::string>{"--windowed", "--size", "1920x1080", "--data-dir", dataDir.string()},
                                           dataDir.parent_path(),
                                           AppProcess::Environment{{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}});
    }
    void TearDown() override {
        app.reset();
        fs::remove_all(dataDir);
    }

    // Waits for the text after what was seen last. A scene that has just loaded is still
    // under the loading veil: what the screen shows then is kept to tell the veil apart.
    void expectNext(const std::string& text, double seconds = 90) {
        size_t at = 0;
        ASSERT_TRUE(app->waitForText(text, seconds, seen, &at)) << "no '" << text << "' after\n" << app->output().substr(seen);
        seen = at + text.size();
        if (text.starts_with("LOADED_SCENE=")) veil = screenPicture(display.name());
    }
    // Waits until the screen around (x, y) from the top-left shows the scene at rest: no
    // longer the veil it showed when the scene loaded, and unchanged for half a second (the
    // veil's fade and the buttons' growing in are over).
    void settle(int x, int y) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now(), deadline = start + std::chrono::seconds(30);
        ScreenPicture last = screenPicture(display.name());
        auto stillSince = Clock::now();
        while (Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ScreenPicture now = screenPicture(display.name());
            ASSERT_FALSE(now.empty()) << "the screen can't be read";
            if (!now.samePatch(last, x, y)) {
                last = std::move(now);
                stillSince = Clock::now();
                continue;
            }
            // A veil that was read late is the scene itself: it counts after three still seconds.
            bool pastTheVeil = !last.samePatch(veil, x, y) || Clock::now() - stillSince > std::chrono::seconds(3);
            if (pastTheVeil && Clock::now() - stillSince >= std::chrono::milliseconds(500)) return;
        }
        FAIL() << "the screen around (" << x << ", " << y << ") did not come to rest";
    }
    // A click at screen pixels from the bottom-left corner, like the input scripts, once
    // the scene shows the spot at rest.
    void click(int x, int y) {
        settle(x, 1080 - y);
        ASSERT_TRUE(xdotool(display.name(), {"mousemove", std::to_string(x), std::to_string(1080 - y), "click", "1"}));
    }
    void key(const std::string& name) {
        settle(960, 540);
        ASSERT_TRUE(xdotool(display.name(), {"key", name}));
    }

    VirtualDisplay display;
    fs::path dataDir;
    std::unique_ptr<AppProcess> app;
    size_t seen = 0;
    ScreenPicture veil;
};
}  // namespace

TEST_F(WindowedRun, TheFirstStartsPathWorksWithMouseClicksInARealWindow) {
    const std::string home = "LOADED_SCENE=Interface\n", chapter = "LOADED_SCENE=Interface_Capitol";
    expectNext("Drawing with the", 30);  // the window is open
    expectNext("targetMovie=logo.mp4");
    expectNext(home);  // after the intro film
    click(750, 700);   // chapter 2
    expectNext("Chapter elements of Cap2: 1, 2, 3, 4, 5, 6, 7, 8");
    expectNext(chapter);
    click(110, 960);  // back
    expectNext(home);
    click(750, 700);
    expectNext(chapter);
    key("Escape");
    expectNext(home);
    click(750, 700);
    expectNext(chapter);
    click(1750, 150);  // play
    expectNext("Processing:c2part1 - MOVIE - PART");
    expectNext("Processing:c2i1 - MOVIE - GAME_INTRO");  // the lesson film's end
    expectNext("LOADED_SCENE=cap2game1");                // the intro film's end
    click(1780, 950);                                    // the placeholder's close button
    expectNext(home);
    click(660, 445);  // the first game of chapter 2, directly
    expectNext("LOADED_SCENE=VideoPlayer");
    expectNext("LOADED_SCENE=cap2game1");
    click(1780, 950);
    expectNext(home);
    click(1780, 950);  // the home screen's close button asks first
    expectNext("Asking whether to close the application");
    click(740, 310);   // its ✔
    EXPECT_EQ(app->waitForExit(30), 0) << app->output();
}
