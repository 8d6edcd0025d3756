/*
 * Writes a report when the process gets a fatal signal, then passes the signal on to its former
 * handler. initialize does beforehand what a handler may not: it prunes old reports, picks a file
 * name, loads the unwinder and saves the old handlers. onFatalSignal then works from those static
 * buffers with plain system calls. The armed flag links the two halves, and the metadata set at
 * the end of initialize is what the report prints.
 */
#include "framework/Common/Platform/CrashReporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/Platform/Application.h"
#include "framework/Common/Logging/OSKLogger.h"
#include "framework/Common/Platform/CrashReportMetadata.h"

namespace OskUtils::Common::Platform {

namespace fs = std::filesystem;

namespace {
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t PATH_CAPACITY = 4096;
constexpr int MAX_FRAMES = 64;

// Everything the handler needs is prepared beforehand: it may not allocate or lock.
char reportPath[PATH_CAPACITY] = {};
// True from the end of installation until the first fatal signal claims the report.
std::atomic<bool> armed{false};
// The former handlers, at the same index as their signal in FATAL_SIGNALS; slotOf finds that
// index.
struct sigaction previous[sizeof FATAL_SIGNALS / sizeof FATAL_SIGNALS[0]];

std::mutex& installLock() {
    static std::mutex m;
    return m;
}

void put(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    // write may take fewer bytes than asked, so the rest is sent again; an error ends the attempt,
    // as the handler has nobody to report it to.
    while (left > 0) {
        ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= std::size_t(n);
    }
}

// Formats by hand because the printf family is not async-signal-safe. Digits fill the buffer from
// its end: -11 puts down '1', '1', then '-'.
void putNumber(int fd, long value) {
    char digits[24];
    int i = sizeof digits - 1;
    digits[i] = '\0';
    bool negative = value < 0;
    // Negating in unsigned arithmetic also gives the right magnitude for the smallest long, where
    // a signed negation would overflow.
    unsigned long v = negative ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        digits[--i] = char('0' + v % 10);
        v /= 10;
    } while (v && i > 1);
    if (negative) digits[--i] = '-';
    put(fd, digits + i);
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        case SIGFPE: return "SIGFPE";
        case SIGABRT: return "SIGABRT";
    }
    return "signal";
}

int slotOf(int sig) {
    for (std::size_t i = 0; i < sizeof FATAL_SIGNALS / sizeof FATAL_SIGNALS[0]; ++i)
        if (FATAL_SIGNALS[i] == sig) return int(i);
    return -1;
}

void onFatalSignal(int sig) {
    // Only the first fatal signal writes; a crash inside the handler just dies.
    if (armed.exchange(false)) {
        int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            put(fd, "Crash report\nsignal: ");
            put(fd, signalName(sig));
            put(fd, " (");
            putNumber(fd, sig);
            put(fd, ")\nprocess: ");
            putNumber(fd, long(::getpid()));
            put(fd, "\n\nmetadata:\n");
            put(fd, CrashReportMetadata::SignalSafeText());
            put(fd, "\nstack:\n");
            void* frames[MAX_FRAMES];
            // At most 64 frames; backtrace_symbols_fd then writes straight to the file, whereas
            // backtrace_symbols would allocate.
            int count = ::backtrace(frames, MAX_FRAMES);
            ::backtrace_symbols_fd(frames, count, fd);
            ::fsync(fd);
            ::close(fd);
        }
    }
    // Hand the signal on to whoever had it before (the default: die with it).
    int slot = slotOf(sig);
    // Has to precede raise, or the signal would come back to this handler. The signal is blocked
    // while its handler runs, so the raised one is delivered to the former handler once this
    // function returns.
    if (slot >= 0) ::sigaction(sig, &previous[slot], nullptr);
    ::raise(sig);
}

std::string stamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    // Day first, so names do not sort by age; pruning therefore goes by write time.
    std::size_t n = std::strftime(text, sizeof text, "%d-%m-%Y-%H-%M-%S", &parts);
    return std::string(text, n);
}

fs::path freeName(const fs::path& folder) {
    std::string base = "CRASH_" + stamp();
    fs::path path = folder / (base + ".log");
    // A name already taken gets "_1", then "_2" and so on.
    for (int i = 1; fs::exists(path); ++i) path = folder / (base + "_" + std::to_string(i) + ".log");
    return path;
}

// Keeps the newest reports, so that room is left for the next one.
void pruneOldReports(const fs::path& folder) {
    std::vector<fs::directory_entry> reports;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // Name and extension must both match, so other files in the folder are left alone.
        if (entry.is_regular_file() && name.rfind("CRASH_", 0) == 0 && entry.path().extension() == ".log")
            reports.push_back(entry);
    }
    std::sort(reports.begin(), reports.end(),
              [](const auto& a, const auto& b) { return a.last_write_time() < b.last_write_time(); });
    // The extra 1 makes room for the coming report: with a limit of 10 and 12 reports present, 3
    // go and 9 stay. Below the limit the result is zero or negative and the loop does not run,
    // hence the signed type.
    long excess = long(reports.size()) - CrashReporter::MAX_REPORTS + 1;
    for (long i = 0; i < excess; ++i) fs::remove(reports[std::size_t(i)].path());
}
}  // namespace

CrashReporter::CrashReporter(fs::path folder) : folder_(std::move(folder)) {}

fs::path CrashReporter::ReportPath() {
    std::lock_guard lock(installLock());
    // Empty before initialize has run; afterwards the planned path, whose file is created when a
    // fatal signal arrives.
    return fs::path(reportPath);
}

void CrashReporter::initialize() {
    fs::path folder = folder_.empty() ? engine::Application::persistentDataPath() : folder_;
    fs::create_directories(folder);
    pruneOldReports(folder);
    std::string path = freeName(folder).string();
    // A length equal to the capacity is refused too, because the terminator needs a byte.
    if (path.size() >= PATH_CAPACITY) throw std::runtime_error("crash report path too long: " + path);

    // The first backtrace loads the unwinder; the handler must not be the one to do it.
    void* warmUp[1];
    ::backtrace(warmUp, 1);

    std::lock_guard lock(installLock());
    // Disarmed while path and handlers change, so that a signal in between does not open a
    // half-copied path.
    armed = false;
    std::memcpy(reportPath, path.c_str(), path.size() + 1);
    for (std::size_t i = 0; i < sizeof FATAL_SIGNALS / sizeof FATAL_SIGNALS[0]; ++i) {
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        sigemptyset(&action.sa_mask);
        struct sigaction old {};
        if (::sigaction(FATAL_SIGNALS[i], &action, &old) != 0) throw std::runtime_error("cannot install crash handler");
        // A second initialisation keeps the handler that was there before ours.
        if (old.sa_handler != onFatalSignal) previous[i] = old;
    }
    // Armed once the path and all handlers are in place; an exception above leaves it off.
    armed = true;

    CrashReportMetadata::Set("PRODUCT", engine::Application::productName());
    CrashReportMetadata::Set("VERSION", engine::Application::version());
    if (auto* files = Logging::OSKLogger::Instance().FileLogger())
        CrashReportMetadata::Set("LOG_FILE", files->defaultFileWriter().FullFilePath());
    Logging::OSKLogger::Log("Crash reports go to " + path, "CRASH_REPORT");
}

}  // namespace OskUtils::Common::Platform
