#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Starts the application headless and reads its output until `line` shows or time runs out.
bool runUntilLine(const std::string& dataDir, const std::string& line, std::string& output) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        execl(OSK_APP_PATH, OSK_APP_PATH, "--headless", "--data-dir", dataDir.c_str(), nullptr);
        _exit(127);
    }
    close(pipeFds[1]);
    FILE* in = fdopen(pipeFds[0], "r");
    char buf[4096];
    bool seen = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!seen && std::chrono::steady_clock::now() < deadline && fgets(buf, sizeof buf, in)) {
        output += buf;
        seen = output.find(line) != std::string::npos;
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    fclose(in);
    return seen;
}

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
    std::string output;
    ASSERT_TRUE(runUntilLine(dir.string(), "Loading:VideoPlayer", output)) << output;
    std::string log = readGeneralLog(dir);
    std::vector<std::string> order = {"VERSION:1.0.0.0", "Usage analytics disabled", "Services init complete: True",
                                      "Created Navigator instance!", "Client has right version.", "Loading:VideoPlayer"};
    size_t at = 0;
    for (auto& want : order) {
        size_t found = log.find(want, at);
        ASSERT_NE(found, std::string::npos) << want << " missing or out of order in\n" << log.substr(0, 3000);
        at = found;
    }
    fs::remove_all(dir);
}
