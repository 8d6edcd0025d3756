/*
 * Starts the application headless on a data directory that does not exist yet, waits for the video
 * scene in its output, stops it, and then checks the order of the start-up lines in the log file
 * it left.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/AppProcess.h"

namespace fs = std::filesystem;

namespace {
// Returns the first file whose name begins with "GENERAL_", or an empty text when there is none,
// in which case the expected lines are not found.
std::string readGeneralLog(const fs::path& dir) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("GENERAL_", 0) == 0) {
            std::ifstream f(e.path());
            std::stringstream s;
            s << f.rdbuf();
            return s.str();
        }
    return {};
}
}  // namespace

TEST(StartUp, TheLogFileShowsTheStartUpInOrderUpToTheVideoScene) {
    fs::path dir = fs::temp_directory_path() / ("osk-startup-" + std::to_string(getpid()));
    fs::remove_all(dir);
    AppProcess app({"--headless", "--data-dir", dir.string()});
    ASSERT_TRUE(app.waitForText("Loading:VideoPlayer", 30)) << app.output();
    // Stopped before the log is read, so that nothing is still writing to it.
    app.stop(30);
    std::string log = readGeneralLog(dir);
    std::vector<std::string> order = {"VERSION:1.0.0.0", "Usage analytics disabled", "Services init complete: True",
                                      "Created Navigator instance!", "Client has right version.", "Loading:VideoPlayer"};
    expectInOrder(log, order);
    fs::remove_all(dir);
}
