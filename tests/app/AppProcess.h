#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The application started as a child process, its output read as it comes.
class AppProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // `program` is the build's application unless another one is named.
    AppProcess(const std::vector<std::string>& args, const std::filesystem::path& workingDir = ".", const Environment& env = {},
               const std::string& program = OSK_APP_PATH);
    ~AppProcess();  // kills a child that still runs
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    // Reads until the output holds `text` after `from`; false when the time runs out or
    // the child ends first. Returns where the text starts through `at`.
    bool waitForText(const std::string& text, double seconds, size_t from = 0, size_t* at = nullptr);
    // Reads everything until the child ends; its exit code, or -1 when killed after `seconds`.
    int waitForExit(double seconds);
    // Asks the child to quit (SIGTERM) and waits for it like waitForExit.
    // SIGTERM and the exit code: 128 + SIGTERM after a clean quit.
    int stop(double seconds);
    // Sends the child `signal` and waits for it like waitForExit.
    int signal(int signal, double seconds);
    const std::string& output() const { return output_; }
    pid_t pid() const { return child_; }

private:
    bool readSome(int timeoutMs);

    pid_t child_ = -1;
    int fd_ = -1;
    bool ended_ = false;
    int exitCode_ = -1;
    std::string output_;
};

// Checks that the parts appear in this order in the text; the position after the last.
size_t expectInOrder(const std::string& text, const std::vector<std::string>& parts, size_t from = 0);
