/*
 * Starts a program as a child process and collects its standard output and error as one text, in
 * which a test can wait for words. readSome takes output from the pipe and, when the pipe ends,
 * reaps the child and stores its exit code; the waiting methods call it in a loop until their
 * deadline. Output therefore grows only while a test waits.
 */
#include "tests/app/AppProcess.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {
using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as waiting without limit.
int millisecondsUntil(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

Clock::time_point after(double seconds) {
    return Clock::now() + std::chrono::milliseconds(long(seconds * 1000));
}
}  // namespace

AppProcess::AppProcess(const std::vector<std::string>& args, const std::filesystem::path& workingDir, const Environment& env,
                       const std::string& program) {
    int fds[2];
    if (pipe(fds) != 0) return;
    child_ = fork();
    if (child_ == 0) {
        // Both streams share one pipe, so their text arrives in the order it was written.
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        // The child leaves with _exit so that it does not run the exit handlers or flush the
        // buffers copied from the test process.
        if (chdir(workingDir.c_str()) != 0) _exit(126);
        for (auto& [name, value] : env) {
            // An empty value removes the variable instead of setting it to nothing.
            if (value.empty()) unsetenv(name.c_str());
            else setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails, since on success it does not return.
        _exit(127);
    }
    // While the parent held its own write end open, read would never report the end of the output.
    close(fds[1]);
    fd_ = fds[0];
}

AppProcess::~AppProcess() {
    if (child_ > 0 && !ended_) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
}

bool AppProcess::readSome(int timeoutMs) {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    // A timeout also returns true: the child has not ended, and the caller looks at the clock.
    if (poll(&p, 1, timeoutMs) <= 0) return true;
    char buf[8192];
    ssize_t n = read(fd_, buf, sizeof buf);
    if (n > 0) {
        output_.append(buf, size_t(n));
        return true;
    }
    // The write end closed: the child has ended.
    int status = 0;
    waitpid(child_, &status, 0);
    ended_ = true;
    // A child ended by a signal has no exit code and gets -1.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    close(fd_);
    fd_ = -1;
    return false;
}

bool AppProcess::waitForText(const std::string& text, double seconds, size_t from, size_t* at) {
    auto deadline = after(seconds);
    for (;;) {
        // The whole text after `from` is searched each time, so words split between two reads are
        // still found.
        if (size_t found = output_.find(text, from); found != std::string::npos) {
            if (at) *at = found;
            return true;
        }
        if (ended_ || Clock::now() >= deadline || !readSome(millisecondsUntil(deadline))) {
            if (size_t found = output_.find(text, from); found != std::string::npos) {
                if (at) *at = found;
                return true;
            }
            return false;
        }
    }
}

int AppProcess::waitForExit(double seconds) {
    auto deadline = after(seconds);
    while (!ended_ && Clock::now() < deadline) readSome(millisecondsUntil(deadline));
    if (!ended_) {
        kill(child_, SIGKILL);
        // Reads what is left in the pipe until its end, where readSome also reaps the killed
        // child.
        while (readSome(1000)) {
        }
        return -1;
    }
    return exitCode_;
}

int AppProcess::stop(double seconds) { return signal(SIGTERM, seconds); }

int AppProcess::signal(int signal, double seconds) {
    // An ended child is not signalled, as its process id may belong to another process by now.
    if (!ended_ && child_ > 0) kill(child_, signal);
    return waitForExit(seconds);
}

size_t expectInOrder(const std::string& text, const std::vector<std::string>& parts, size_t from) {
    size_t at = from;
    for (const auto& part : parts) {
        size_t found = text.find(part, at);
        EXPECT_NE(found, std::string::npos) << "'" << part << "' missing or out of order after position " << at << " in\n"
                                            << text.substr(from, 6000);
        if (found == std::string::npos) return at;
        // The next search starts behind this part, so a part listed twice must occur twice: "ab"
        // then "b" fails on the text "ab".
        at = found + part.size();
    }
    return at;
}
