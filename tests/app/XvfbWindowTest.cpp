/*
 * Runs the application as separate processes on a virtual X display and judges it by what they
 * print and how they exit. One test starts it twice with one data folder; the other hides the
 * window or takes its focus and compares the frame and film positions logged before and after. The
 * window is handled through xdotool, and each such step is followed by a wait for the line it
 * should cause. Offsets into the growing output say where a search begins, so that an older line
 * with the same text can't satisfy a later wait.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/AppProcess.h"
#include "tests/app/VirtualDisplay.h"

namespace fs = std::filesystem;

namespace {
// Real windows on a virtual screen, each run with the same data folder.
class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
        // The process id keeps tests that run side by side in separate processes out of each
        // other's folders, while all starts within one test share the folder.
        dataDir = fs::temp_directory_path() / ("osk-window-" + std::to_string(getpid()));
        fs::remove_all(dataDir);
    }
    // The test body's local processes are already destroyed when this runs, so the folder goes
    // after them.
    void TearDown() override { fs::remove_all(dataDir); }

    // Each call launches another process, which the caller owns. The arguments stay the same, so a
    // second call is a second start on the same data.
    std::unique_ptr<AppProcess> start() {
        return std::make_unique<AppProcess>(std::vector<std::string>{"--windowed", "--size", "1280x720", "--data-dir", dataDir.string()},
                                            dataDir.parent_path(),
                                            AppProcess::Environment{{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}});
    }
    // The application's top-level windows, by their class.
    std::vector<std::string> windows() {
        std::string out;
        // The result isn't checked: a search that prints nothing leaves `out` empty and gives an
        // empty list.
        xdotool(display.name(), {"search", "--onlyvisible", "--class", "gradinita"}, &out);
        std::vector<std::string> ids;
        std::istringstream lines(out);
        for (std::string id; lines >> id;) ids.push_back(id);
        return ids;
    }
    // Gives an empty string when no window is visible, so a caller has to check before passing it
    // on to xdotool.
    std::string window() {
        std::vector<std::string> ids = windows();
        return ids.empty() ? std::string() : ids.front();
    }
    // The window under a point outside the application's: the root window.
    std::string rootWindow() {
        std::string out;
        xdotool(display.name(), {"mousemove", "1800", "1000", "getmouselocation", "--shell"}, &out);
        size_t at = out.find("WINDOW=");
        // With "WINDOW=42\n" at 0 the line ends at 9, and 9 - 0 - 7 leaves the two characters
        // "42". Without a line end the length is huge and substr stops at the end of the text.
        return at == std::string::npos ? std::string() : out.substr(at + 7, out.find('\n', at) - at - 7);
    }
    // The number that follows `prefix` in the output, after `from`.
    static double numberAfter(const std::string& text, const std::string& prefix, size_t from = 0) {
        // A missing prefix gives -1, so two missing lines would compare as equal. The tests
        // therefore wait for both lines before they compare their numbers.
        size_t at = text.find(prefix, from);
        return at == std::string::npos ? -1 : std::atof(text.c_str() + at + prefix.size());
    }

    VirtualDisplay display;
    fs::path dataDir;
};
}  // namespace

TEST_F(RealWindow, ASecondStartBringsTheRunningWindowForwardAndEnds) {
    auto first = start();
    // The first start has to be up before the second begins, or it would be open which of the two
    // finds the other running.
    ASSERT_TRUE(first->waitForText("LOADED_SCENE=", 60)) << first->output();
    AppProcess second({"--windowed", "--size", "1280x720", "--data-dir", dataDir.string()}, dataDir.parent_path(),
                      {{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}});
    EXPECT_EQ(second.waitForExit(30), 0) << second.output();
    EXPECT_NE(second.output().find("Already running (process "), std::string::npos) << second.output();
    EXPECT_EQ(second.output().find("Drawing with the"), std::string::npos) << "the second start opened a window";
    EXPECT_TRUE(first->waitForText("A second start asked for the window: bringing it forward", 30)) << first->output();
    EXPECT_EQ(windows().size(), 1u);
    // The exit code follows the shell's convention for an end by signal: 128 + 15 = 143.
    EXPECT_EQ(first->stop(30), 128 + SIGTERM) << first->output();
}

TEST_F(RealWindow, FilmsSoundsAndFramesPauseWhileTheWindowIsMinimisedOrUnfocused) {
    auto app = start();
    ASSERT_TRUE(app->waitForText("LOADED_SCENE=VideoPlayer", 60)) << app->output();
    pause(1.0);  // the logo film is playing
    std::string id = window();
    ASSERT_FALSE(id.empty()) << "no window found";

    // Minimised: the window is taken off the screen.
    size_t from = app->output().size();
    ASSERT_TRUE(xdotool(display.name(), {"windowunmap", "--sync", id}));
    size_t paused = 0, resumed = 0;
    // `paused` receives the offset of this line, from which the later searches for the return
    // start.
    ASSERT_TRUE(app->waitForText("In the background at frame ", 30, from, &paused)) << app->output().substr(from);
    // Searched from `from` and not from `paused`, because the film's line may come before or after
    // the frame's line.
    ASSERT_TRUE(app->waitForText("Film paused in the background at ", 30, from)) << app->output().substr(from);
    // Much longer than the 0.2 tolerance below, so a film that kept running would be noticed.
    pause(2.0);
    ASSERT_TRUE(xdotool(display.name(), {"windowmap", "--sync", id}));
    // There is no window manager to hand the focus back, as a desktop's would.
    ASSERT_TRUE(xdotool(display.name(), {"windowfocus", id}));
    ASSERT_TRUE(app->waitForText("Back at frame ", 30, paused, &resumed)) << app->output().substr(from);
    ASSERT_TRUE(app->waitForText("Film goes on at ", 30, paused)) << app->output().substr(from);
    std::string out = app->output();
    EXPECT_EQ(numberAfter(out, "In the background at frame ", from), numberAfter(out, "Back at frame ", from)) << "frames went on";
    EXPECT_NEAR(numberAfter(out, "Film paused in the background at ", from), numberAfter(out, "Film goes on at ", from), 0.2)
        << "the film went on";
    // Both searches find the same offset only if no such scene was loaded between the two marks.
    // With marks at 400 and 600, a load at 500 would be found by the first search alone. If none
    // has loaded yet, both give npos.
    EXPECT_EQ(out.find("LOADED_SCENE=Interface", paused), out.find("LOADED_SCENE=Interface", resumed)) << "the film ended unseen";

    // Unfocused: another window takes the keyboard.
    ASSERT_TRUE(app->waitForText("LOADED_SCENE=Interface\n", 60, resumed)) << app->output().substr(resumed);
    std::string root = rootWindow();
    ASSERT_FALSE(root.empty());
    // The window must hold the focus first, or taking it away would change nothing.
    ASSERT_TRUE(xdotool(display.name(), {"windowfocus", "--sync", id}));
    pause(0.5);
    // Taken again after the half second, so that lines caused by the focus call above don't count
    // for this round.
    from = app->output().size();
    ASSERT_TRUE(xdotool(display.name(), {"windowfocus", root}));
    ASSERT_TRUE(app->waitForText("In the background at frame ", 30, from, &paused)) << app->output().substr(from);
    pause(1.0);
    ASSERT_TRUE(xdotool(display.name(), {"windowfocus", id}));
    ASSERT_TRUE(app->waitForText("Back at frame ", 30, paused)) << app->output().substr(from);
    // The output has grown since the last copy, which lacks this round's lines.
    out = app->output();
    EXPECT_EQ(numberAfter(out, "In the background at frame ", from), numberAfter(out, "Back at frame ", from)) << "frames went on";
    EXPECT_EQ(app->stop(30), 128 + SIGTERM) << app->output();
}
