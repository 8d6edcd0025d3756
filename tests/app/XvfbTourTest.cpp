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

namespace fs = std::filesystem;
extern char** environ;

namespace {
// An X server of the test's own, on the display number it picks itself.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", nullptr};
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
        close(fds[1]);
        char buf[32] = {};
        ssize_t n = pid_ > 0 ? read(fds[0], buf, sizeof buf - 1) : 0;
        close(fds[0]);
        if (n > 0) name_ = ":" + std::string(buf, strcspn(buf, "\n"));
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// Runs xdotool on the display; true when it succeeded.
bool xdotool(const std::string& display, std::vector<std::string> args) {
    std::vector<std::string> env = {"DISPLAY=" + display};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::milliseconds(long(seconds * 1000))); }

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

    // Waits for the text after what was seen last.
    void expectNext(const std::string& text, double seconds = 90) {
        size_t at = 0;
        ASSERT_TRUE(app->waitForText(text, seconds, seen, &at)) << "no '" << text << "' after\n" << app->output().substr(seen);
        seen = at + text.size();
    }
    // A click at screen pixels from the bottom-left corner, like the input scripts, once
    // the scene has had a moment to settle (its loading veil gone, its buttons grown in).
    void click(int x, int y) {
        pause(1.5);
        ASSERT_TRUE(xdotool(display.name(), {"mousemove", std::to_string(x), std::to_string(1080 - y), "click", "1"}));
    }
    void key(const std::string& name) {
        pause(1.5);
        ASSERT_TRUE(xdotool(display.name(), {"key", name}));
    }

    VirtualDisplay display;
    fs::path dataDir;
    std::unique_ptr<AppProcess> app;
    size_t seen = 0;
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
