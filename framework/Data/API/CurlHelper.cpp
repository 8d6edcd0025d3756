/*
 * Runs the curl program as a child process that fetches one address into one file, and turns what
 * the child does into events. Init clears the place for the file and Download spawns the child.
 * From then on a reader thread parses the progress meter from the child's stderr, while the
 * Monitor routine looks at each frame whether the child has ended or the file has outgrown
 * maxBytes_. Monitor and Cancel both go through reap, which records the exit code and joins the
 * reader before a final state is set.
 */
#include "framework/Data/API/CurlHelper.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"
#include "framework/Common/StandaloneCoroutineHelper.h"
#include "framework/Data/API/AllowedHosts.h"

extern char** environ;

namespace OskUtils::Data::API {

using engine::Console;
namespace fs = std::filesystem;

std::string CurlHelper::CurlBin;

namespace {
// The environment variable wins over product.json, and an empty variable counts as unset. Each
// level of the JSON is checked for its type, so a missing or malformed section falls through to
// the default path.
std::string configuredCurl() {
    if (const char* path = std::getenv(CurlHelper::CURL_PATH_ENV); path && *path) return path;
    const nlohmann::json* product = engine::Resources::contentJson("product.json");
    if (product && product->is_object()) {
        auto updater = product->find("updater");
        if (updater != product->end() && updater->is_object()) {
            auto path = updater->find("curlPath");
            if (path != updater->end() && path->is_string()) return path->get<std::string>();
        }
    }
    return "/usr/bin/curl";
}
}  // namespace

// CurlBin is static, so each new helper sets the path again for all of them.
CurlHelper::CurlHelper() { CurlBin = configuredCurl(); }

// A child that still runs is killed and waited for, so that no zombie stays behind. Its death also
// closes the pipe's last write end, which lets the reader finish. The join is required: destroying
// a joinable std::thread ends the program.
CurlHelper::~CurlHelper() {
    if (CurlProcess > 0 && !processExited_) {
        kill(CurlProcess, SIGKILL);
        int status = 0;
        waitpid(CurlProcess, &status, 0);
    }
    if (reader_.joinable()) reader_.join();
}

bool CurlHelper::IsNormalState() const {
    CurlState s = State();
    return s == CurlState::NOT_STARTED || s == CurlState::WORKING || s == CurlState::COMPLETED;
}

// The state is stored before the event is raised, so listeners that ask State() already see the
// new one.
void CurlHelper::setState(CurlState state) {
    state_.store(state);
    StateChanged.invoke(*this);
}

// "-f" makes an HTTP error status a failing exit code, so that Monitor does not take a saved error
// page for a completed download.
std::vector<std::string> CurlHelper::Arguments(const std::string& url, const std::string& file) {
    // -q first: a ~/.curlrc must not switch verification off or add a proxy.
    return {"-q", "--proto", "=http,https", "--noproxy", "*", "-C", "-", "--retry", "3", "--retry-delay", "0",
            "-f", url, "-o", file};
}

std::vector<std::string> CurlHelper::LimitArguments(const RequestLimits& limits) {
    // Rounded up to whole seconds: 1500 ms gives 2499 / 1000 = 2 s, and even 1 ms gives 1 s rather
    // than 0, which curl would read as no limit.
    long seconds = (limits.downloadTimeoutMs + 999) / 1000;
    // Retries start only within the deadline, so that --retry cannot multiply it.
    return {"--max-filesize", std::to_string(limits.maxDownloadBytes), "--max-time", std::to_string(seconds),
            "--retry-max-time", std::to_string(seconds), "--speed-limit", "1", "--speed-time", std::to_string(STALL_SECONDS)};
}

void CurlHelper::Init(const std::string& url, const std::optional<fs::path>& localFile) {
    url_ = url;
    targetFile_ = localFile;
    std::error_code ec;
    if (!fs::exists(CurlBin, ec)) {
        Console::logError("[UPDATE]Curl not found");
        return;
    }
    if (!localFile) {
        setState(CurlState::LOCAL_ERROR);
        return;
    }
    fs::path full = fs::absolute(*localFile, ec);
    if (full.has_parent_path()) fs::create_directories(full.parent_path(), ec);
    // An old file has to go: with "-C -" curl would continue from its end and join two downloads
    // into one file.
    if (fs::exists(full, ec) && !fs::remove(full, ec)) {
        setState(CurlState::LOCAL_ERROR);
        Console::logError("[UPDATE]Local file " + full.string() + " already exists and delete failed!");
    }
}

void CurlHelper::Download(const std::string& url, const std::optional<fs::path>& localFile, bool debug) {
    Init(url, localFile);
    if (State() == CurlState::LOCAL_ERROR) return;
    Download(debug);
}

void CurlHelper::Download(bool debug) {
    if (!targetFile_) return setState(CurlState::LOCAL_ERROR);
    if (std::string refusal = AllowedHosts::fromProduct().refusal(url_); !refusal.empty()) {
        Console::logError("Refused to request " + url_ + ": " + refusal);
        return setState(CurlState::LOCAL_ERROR);
    }
    setState(CurlState::WORKING);
    std::error_code ec;
    // Made absolute once, so that curl, the size check and the clean-up all work on the same path.
    currentLocalFile_ = fs::absolute(*targetFile_, ec).string();
    std::vector<std::string> args = Arguments(url_, currentLocalFile_);
    RequestLimits limits = RequestLimits::fromProduct();
    maxBytes_ = limits.maxDownloadBytes;
    for (std::string& a : LimitArguments(limits)) args.push_back(std::move(a));
    // Inserted at index 1, because curl honours "-q" only as its first argument.
    if (std::string bundle = AllowedHosts::caBundle(); !bundle.empty()) args.insert(args.begin() + 1, {"--cacert", bundle});
    if (debug) {
        std::string line;
        for (const std::string& a : args) line += (line.empty() ? "" : " ") + a;
        Console::log("[UPDATE]Running curl with arguments: " + CurlBin + " " + line);
    }
    int pipeFds[2];
    // Both ends are close-on-exec. The child keeps only the copy that dup2 makes as its stderr,
    // where curl writes its meter.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        Console::logError("[UPDATE]Curl process failed to start");
        return setState(CurlState::LOCAL_ERROR);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    // argv holds pointers into CurlBin and args, so neither may change until posix_spawn has
    // returned.
    std::vector<char*> argv{CurlBin.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, CurlBin.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed, or read() in the reader would not report the end of
    // the pipe after curl exits and the join in reap would hang.
    close(pipeFds[1]);
    if (failed != 0) {
        close(pipeFds[0]);
        Console::logError("[UPDATE]Curl process failed to start");
        return setState(CurlState::LOCAL_ERROR);
    }
    // Set before Monitor starts, as exited() depends on both fields.
    CurlProcess = pid;
    processExited_ = false;
    reader_ = std::thread([this, fd = pipeFds[0]] { readErrorOutput(fd); });
    Common::StandaloneCoroutineHelper::StartCoroutine(Monitor(), "CURL_MONITOR",
                                                      Common::StandaloneCoroutineHelper::DestroyMode::DELAYED, false);
}

void CurlHelper::readErrorOutput(int fd) {
    // The meter rewrites its line with carriage returns.
    std::string line;
    char buffer[512];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\r' || buffer[i] == '\n') {
                ParseProgressLine(line);
                line.clear();
            } else {
                line += buffer[i];
            }
        }
    }
    // The last piece may come without a line ending and is parsed too.
    if (!line.empty()) ParseProgressLine(line);
    close(fd);
}

// Called on the reader thread during a download, so Progress and ETAChanged are invoked from
// there, unlike StateChanged. Exceptions are caught here because one that left the thread's
// function would end the program.
void CurlHelper::ParseProgressLine(const std::string& raw) {
    try {
        size_t begin = raw.find_first_not_of(" \t");
        if (begin == std::string::npos) return;
        std::string line = raw.substr(begin, raw.find_last_not_of(" \t") - begin + 1);
        // Meter lines begin with a percentage; the column headings and curl's messages do not and
        // are skipped.
        if (!std::isdigit(static_cast<unsigned char>(line[0]))) return;
        std::istringstream in(line);
        std::vector<std::string> fields;
        for (std::string field; in >> field;) fields.push_back(field);
        int percent = -1;
        const std::string& first = fields[0];
        // At most nine digits are converted, so stoi cannot overflow an int.
        if (first.find_first_not_of("0123456789") == std::string::npos && first.size() < 10) percent = std::stoi(first);
        static const std::regex eta("^\\d{1,2}:\\d{2}:\\d{2}$");
        // Field 10 is the meter's "time left" column. In "42 100M 42 42.0M 0 0 10.0M 0 0:00:10
        // 0:00:04 0:00:06 10.0M" it is 0:00:06 and the percentage is 42. An unknown time,
        // "--:--:--", does not match and raises nothing.
        if (fields.size() > 10 && std::regex_match(fields[10], eta)) ETAChanged.invoke(*this, fields[10]);
        if (percent > 0) Progress.invoke(*this, percent);
    } catch (const std::exception& e) {
        Console::logError("[UPDATE]Error parsing curl progress: " + raw + "\n" + e.what());
    }
}

// Asks without blocking: waitpid with WNOHANG returns 0 while the child runs. Once the child is
// reaped the flag answers, since its pid may by then belong to another process.
bool CurlHelper::exited() {
    if (processExited_) return true;
    int status = 0;
    if (waitpid(CurlProcess, &status, WNOHANG) != CurlProcess) return false;
    reap(status);
    return true;
}

// Call it once waitpid has collected the child. A child ended by a signal gets -1, which cannot
// pass for success. Joining the reader here means the last progress events are out before the
// final state is set.
void CurlHelper::reap(int status) {
    processExited_ = true;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (reader_.joinable()) reader_.join();
}

bool CurlHelper::grewTooLarge() const {
    std::error_code ec;
    auto size = fs::file_size(currentLocalFile_, ec);
    // A file that does not exist yet sets ec and counts as not too large.
    return !ec && int64_t(size) > maxBytes_;
}

void CurlHelper::stopTooLarge() {
    // The tool checks only an announced size; an answer without one is watched here.
    kill(CurlProcess, SIGKILL);
    int status = 0;
    waitpid(CurlProcess, &status, 0);
    reap(status);
    std::error_code ec;
    fs::remove(currentLocalFile_, ec);
    Console::logError("[UPDATE]The download of " + url_ + " grew past " + std::to_string(maxBytes_) +
                      " bytes; it was stopped and " + currentLocalFile_ + " removed");
    // Set last, so listeners hear of the error when the child is gone and the removal has been
    // tried.
    setState(CurlState::CURL_ERROR);
}

// Uses this object at each turn, so the object has to outlive the routine.
engine::Routine CurlHelper::Monitor() {
    while (!exited()) {
        if (State() == CurlState::WORKING && grewTooLarge()) co_return stopTooLarge();
        co_await engine::nextFrame();
    }
    if (State() != CurlState::WORKING) co_return;  // cancelled
    // Exit code 6 is curl's answer for a host name it could not resolve.
    setState(exitCode_ == 0 ? CurlState::COMPLETED : exitCode_ == 6 ? CurlState::NETWORK_ERROR : CurlState::CURL_ERROR);
}

// Does not set the state itself. The killed child leaves exit code -1, from which Monitor makes
// CURL_ERROR on its next turn if the state is still WORKING.
void CurlHelper::Cancel() {
    if (CurlProcess > 0 && !exited()) {
        Console::log("[UPDATE]Killing curl process");
        kill(CurlProcess, SIGKILL);
        int status = 0;
        waitpid(CurlProcess, &status, 0);
        reap(status);
    }
    std::error_code ec;
    // Only the remains of an unfinished download are removed; the file of a COMPLETED one stays.
    if (CurlProcess > 0 && processExited_ && State() != CurlState::COMPLETED && !currentLocalFile_.empty() &&
        fs::exists(currentLocalFile_, ec)) {
        Console::log("[UPDATE]Cleaning up file after canceling download: " + currentLocalFile_);
        if (!fs::remove(currentLocalFile_, ec))
            Console::logError("[UPDATE]Failed to clean up file after canceling download: " + currentLocalFile_);
        return;
    }
    Console::log("[UPDATE]Curl process is null or has already exited, no need to clean up file: " + currentLocalFile_);
}

}  // namespace OskUtils::Data::API
