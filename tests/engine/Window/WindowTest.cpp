/*
 * Checks the window in two ways: by opening one in this process without a display, and by running
 * the whole application as a child process and judging its exit code, output and files. The child
 * runs go through a shell helper that collects what was printed. Names of temporary files carry
 * the process id, so test processes running at the same time do not disturb one another.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Platform/Screen.h"
#include "engine/Render/RenderDevice.h"
#include "engine/Render/Texture.h"
#include "engine/Window/Window.h"

using namespace engine;

TEST(HeadlessWindow, DrawsOffscreenWithTheSoftwareRendererAtTheAskedSize) {
    WindowOptions o;
    o.headless = true;
    o.width = 800;
    o.height = 600;
    o.renderer = RendererChoice::Gpu;  // headless always draws in software
    std::string error;
    auto w = Window::open(o, error);
    ASSERT_TRUE(w) << error;
    EXPECT_EQ(w->rendererName(), "software");
    EXPECT_EQ(w->width(), 800);
    EXPECT_EQ(w->height(), 600);
    EXPECT_FALSE(w->vsync());
    // From here the static Screen calls go to this window, so the new resolution below must also
    // show in the size of the pixels read back.
    Screen::setBackend(w.get());
    EXPECT_EQ(Screen::width(), 800);
    Screen::setResolution(1024, 768, false);
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(Screen::height(), 768);
    EXPECT_FALSE(Screen::resolutions().empty());
    // The device draws and reads back real pixels.
    w->device().clear({0, 1, 0, 1});
    auto pixels = w->device().readPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), 1024);
    EXPECT_NEAR(pixels->pixel(10, 10).g, 1.0f, 1e-3);
    // Screen would otherwise keep pointing to the window, which is destroyed at the end of the
    // test.
    Screen::setBackend(nullptr);
}

namespace {
namespace fs = std::filesystem;
// Runs the application and returns its exit code and what it printed.
int runApp(const std::string& args, std::string& output) {
    fs::path log = fs::temp_directory_path() / ("osk-app-" + std::to_string(::getpid()) + ".txt");
    // The arguments go into a shell command as they are, so a caller has to quote paths itself.
    // Errors are sent to the same file as normal output, and the dummy driver lets the run do
    // without a sound device.
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + OSK_APP_PATH + "' " + args + " > '" + log.string() + "' 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream in(log);
    output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove(log);
    // A run ended by a signal has no exit code and gives -1, which matches none of the expected
    // codes.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}
}  // namespace

TEST(Player, AScriptedHeadlessRunEndsWhenTheScriptQuits) {
    fs::path dir = fs::temp_directory_path() / ("osk-player-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before the application reads it.
        std::ofstream(dir / "bot.txt") << "frame 2 tap 960 540\nframe 5 quit\n";
    }
    // The screenshot is asked for at frame 3, before the quit at frame 5; a later one would never
    // be taken.
    std::string out;
    // Without the script's quit this run would go on for a million frames.
    int rc = runApp("--headless --scene RenderDemo --frames 1000000 --data-dir '" + dir.string() + "' --script '" +
                        (dir / "bot.txt").string() + "' --screenshot '" + (dir / "shot.png").string() + "' --screenshot-frame 3",
                    out);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_TRUE(fs::exists(dir / "shot.png")) << out;
    EXPECT_NE(out.find("Drawing with the software renderer at 1920x1080"), std::string::npos) << out;
    fs::remove_all(dir);
}

TEST(Player, BadOptionsAndAMissingScriptFailWithAMessage) {
    std::string out;
    // A lone number has no height and is refused with code 2, as is a script that cannot be read.
    EXPECT_EQ(runApp("--headless --size 12", out), 2);
    EXPECT_NE(out.find("--size needs WIDTHxHEIGHT"), std::string::npos) << out;
    EXPECT_EQ(runApp("--headless --frames 5 --script /nonexistent/bot.txt", out), 2);
    EXPECT_NE(out.find("/nonexistent/bot.txt"), std::string::npos) << out;
    fs::path dir = fs::temp_directory_path() / ("osk-small-" + std::to_string(::getpid()));
    // The same size option in its right form, to show that the refusal above is about the value.
    EXPECT_EQ(runApp("--headless --frames 3 --size 640x360 --data-dir '" + dir.string() + "'", out), 0) << out;
    fs::remove_all(dir);
    EXPECT_NE(out.find("640x360"), std::string::npos) << out;
}
