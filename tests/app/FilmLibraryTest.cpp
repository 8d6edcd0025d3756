/*
 * Looks at the memory maps of the running application to see when the media library is loaded and
 * when it is gone. One test starts a scene without a film and expects that the library is not
 * mapped; the other goes through the films to the home screen and waits for it to be unmapped. The
 * process must be alive while its maps are read, so both tests stop it only afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/Video/MpvLibrary.h"
#include "tests/app/AppProcess.h"

namespace fs = std::filesystem;

namespace {

// The files of the libraries mapped into the process, one a line.
std::string mappedFiles(pid_t pid) {
    // The maps of a process that has gone cannot be read and give an empty text, which looks the
    // same as no library.
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string files, line;
    while (std::getline(maps, line)) {
        // Mappings without a file, such as the heap, have no slash and are left out. A library can
        // appear several times, once for each mapped section.
        size_t slash = line.find('/');
        if (slash != std::string::npos) files += line.substr(slash) + "\n";
    }
    return files;
}

bool maps(pid_t pid, const std::string& library) { return mappedFiles(pid).find(library) != std::string::npos; }

// Waits up to `seconds` for the library to leave the process.
bool leaves(pid_t pid, const std::string& library, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // An application that crashed would also end this loop, so the caller checks the exit code
    // afterwards.
    while (maps(pid, library)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class FilmLibrary : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("osk-film-library-" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FilmLibrary, AStartWithoutAFilmNeverMapsTheMediaLibrary) {
    // The home screen started on its own plays no film; its 60th frame is well past the start.
    fs::create_directories(dir);
    // Asks for a screenshot at frame 60; the message about it tells the test that this frame was
    // reached.
    std::ofstream(dir / "script.txt") << "frame 60 shot " << (dir / "home.png").string() << "\n";
    AppProcess app({"--headless", "--scene", "Interface", "--data-dir", (dir / "data").string(), "--script", (dir / "script.txt").string()});
    ASSERT_TRUE(app.waitForText("Screenshot written to", 60)) << app.output();
    std::string files = mappedFiles(app.pid());
    ASSERT_NE(files.find("libSDL2"), std::string::npos) << files;  // the maps were read
    EXPECT_EQ(files.find("libmpv.so"), std::string::npos) << files;
    EXPECT_EQ(files.find("libavcodec.so"), std::string::npos) << files;
    EXPECT_EQ(app.stop(30), 128 + SIGTERM) << app.output();
}

TEST_F(FilmLibrary, TheHomeScreenAfterTheStartFilmsHasLetTheMediaLibraryGo) {
    if (!engine::MpvLibrary::unloads()) GTEST_SKIP() << "sanitized builds keep the media library loaded";
    AppProcess app({"--headless", "--data-dir", dir.string()});
    ASSERT_TRUE(app.waitForText("Loading:VideoPlayer", 60)) << app.output();
    // The line break in the text keeps a longer scene name that starts the same way from matching.
    ASSERT_TRUE(app.waitForText("LOADED_SCENE=Interface\n", 120)) << app.output();
    // Had the player not been available, the library could be absent for that reason and the
    // checks below would prove nothing.
    EXPECT_EQ(app.output().find("PLAYER_UNAVAILABLE"), std::string::npos) << app.output();
    // The library may go a little after the scene is reported, so its absence is waited for and
    // not tested once.
    EXPECT_TRUE(leaves(app.pid(), "libavcodec.so", 10)) << mappedFiles(app.pid());
    EXPECT_TRUE(leaves(app.pid(), "libmpv.so", 10)) << mappedFiles(app.pid());
    // And the process quits cleanly without them.
    EXPECT_EQ(app.stop(30), 128 + SIGTERM) << app.output();
}

}  // namespace
