/*
 * Runs the application through a shell until it exits, then checks its exit code and everything it
 * wrote. runApp does the run and returns both; the tests pass it arguments and look for lines in
 * the result with at(). The runs are bounded by a frame count or by arguments that answer at once,
 * because runApp has no time limit.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
struct AppRun {
    int exitCode;
    std::string output;
};

// Runs the application headless and collects what it wrote. The data folder is the test's
// own: the application runs once per folder, and ctest runs these tests side by side.
AppRun runApp(const std::string& args) {
    std::string dataDir =
        (std::filesystem::temp_directory_path() / ("osk-app-run-" + std::to_string(::getpid()))).string();
    // The arguments reach the shell unquoted, so one string can hold several of them. The
    // redirection puts error lines into the same output.
    std::string cmd = std::string(OSK_APP_PATH) + " --headless --data-dir " + dataDir + " " + args + " 2>&1";
    // An exit code of -1 means that the shell could not be started or did not exit normally.
    AppRun r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    // pclose waits for the end and returns a wait status, from which the exit code has to be
    // extracted.
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove_all(dataDir);
    return r;
}

// A missing part fails the test without stopping it. The npos returned is the largest size_t, so
// in an order check the next part that is found fails too.
size_t at(const std::string& text, const std::string& part) {
    size_t p = text.find(part);
    EXPECT_NE(p, std::string::npos) << "missing: " << part << "\n" << text;
    return p;
}
}  // namespace

TEST(Application, TheSampleSceneLogsEveryCallbackInOrderAndExitsCleanly) {
    AppRun r = runApp("--frames 120 --scene Sample");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> order = {
        "[probe] awake",   "[probe] onEnable", "[child] awake",
        "[probe] start",   "[probe] update",   "[probe] lateUpdate",
        "[probe] routine after one frame",     "[probe] fixedUpdate",
        "[probe] routine after 0.5",           "[probe] routine at the end of a frame",
        "[probe] onApplicationQuit",           "[probe] onDisable",
        "[probe] onDestroy"};
    size_t last = 0;
    for (auto& line : order) {
        // Finds the first occurrence of each line, so callbacks that repeat every frame, such as
        // update, are compared by their first call.
        size_t p = at(r.output, line);
        EXPECT_GE(p, last) << line << " came too early";
        last = p;
    }
}

TEST(Application, MisspelledTypeAndFieldGiveOneLineEachAndTheSceneRuns) {
    AppRun r = runApp("--frames 30 --scene SampleTypos");
    EXPECT_EQ(r.exitCode, 0);
    // The misspelled names are the ones reported from the scene, so they must stay misspelled
    // here.
    at(r.output, "Error: scenes/SampleTypos.json: object 'Probe': unknown component type 'CallbackLoger'");
    at(r.output, "Error: scenes/SampleTypos.json: object 'Probe': component 'CallbackLogger' field 'lable': unknown field");
    at(r.output, "[probe] start");
    at(r.output, "routine after 0.2");
}

TEST(Application, HelpVersionAndBadArgumentsAnswerWithoutStarting) {
    EXPECT_NE(runApp("--help").output.find("--frames N"), std::string::npos);
    EXPECT_EQ(runApp("--version").exitCode, 0);
    // A frame count that is not a number is refused with exit code 2.
    EXPECT_EQ(runApp("--frames many").exitCode, 2);
}
