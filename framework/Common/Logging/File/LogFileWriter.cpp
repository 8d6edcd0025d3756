/*
 * Writes log entries to a time-stamped file of its own. A subclass supplies folder, file limit and
 * tags through virtual methods and calls CreateFile once it is constructed far enough to answer
 * them; that call trims old logs, picks a free name and opens the file. Write then adds time and
 * stack trace to each line and flushes it. Dispose closes the file, on request, when the
 * application quits or in the destructor. writeLock_ guards the file handle, path and disposed
 * flag.
 */
#include "framework/Common/Logging/File/LogFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "framework/Common/Logging/File/StackTraceFilter.h"

namespace OskUtils::Common::Logging {

namespace fs = std::filesystem;

namespace {
constexpr int NUMBERED_NAMES = 10;
constexpr const char* LINE_TERMINATOR = "\n";

std::mutex& clockLock() {
    // A local static is created on first use, so the lock is ready even for a logger built during
    // static initialisation.
    static std::mutex m;
    return m;
}
LogFileWriter::Clock& clockSlot() {
    static auto* clock = new LogFileWriter::Clock();  // threads may still log during exit
    return *clock;
}

std::string localTime(std::chrono::system_clock::time_point at, const char* format) {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm parts{};
    // localtime_r fills the caller's own struct; plain localtime shares one buffer between
    // threads.
    localtime_r(&t, &parts);
    char buffer[64];
    // strftime returns 0 when the result does not fit, which would give an empty string; the
    // formats used here stay far below 64 characters.
    std::size_t n = std::strftime(buffer, sizeof buffer, format, &parts);
    return std::string(buffer, n);
}

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// "*" + base + "*.log", as a plain name test.
bool matchesPattern(const std::string& fileName, const std::string& base) {
    const std::string ext = ".log";
    if (fileName.size() < ext.size() || fileName.compare(fileName.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    // The extension is cut off before the search. With base "GENERAL",
    // "GENERAL_01-02-2030-10-00-00_3.log" matches and "GENERAL.txt" does not.
    return fileName.substr(0, fileName.size() - ext.size()).find(base) != std::string::npos;
}
}  // namespace

LogFileWriter::LogFileWriter(std::string baseFileName) : baseFileName_(std::move(baseFileName)) { subscribeToQuit(); }

// Clearing the token first turns a later quit callback into a no-op, so it cannot reach a
// destroyed writer.
LogFileWriter::~LogFileWriter() {
    *quitToken_ = nullptr;
    LogFileWriter::Dispose();
}

void LogFileWriter::subscribeToQuit() {
    quitToken_ = std::make_shared<LogFileWriter*>(this);
    // Without a world there is nothing to subscribe to; the file is then closed by Dispose or the
    // destructor.
    if (!engine::World::exists()) return;
    // The callback stays in the quitting list after the writer is gone. It holds only a weak
    // reference, so it neither keeps the token alive nor uses a stale pointer.
    std::weak_ptr<LogFileWriter*> token = quitToken_;
    engine::World::current().quitting.add([token] {
        if (auto alive = token.lock(); alive && *alive) (*alive)->Dispose();
    });
}

void LogFileWriter::setClock(Clock clock) {
    std::lock_guard lock(clockLock());
    clockSlot() = std::move(clock);
}

std::chrono::system_clock::time_point LogFileWriter::now() {
    std::lock_guard lock(clockLock());
    // An empty clock means system time. The custom clock runs while clockLock is held, so it must
    // not call now() or setClock().
    return clockSlot() ? clockSlot()() : std::chrono::system_clock::now();
}

std::string LogFileWriter::GetDefaultLogFolder() { return engine::Application::persistentDataPath().string(); }

std::string LogFileWriter::FullFilePath() const {
    std::lock_guard lock(writeLock_);
    return fullFilePath_;
}

bool LogFileWriter::IsDisposed() const {
    std::lock_guard lock(writeLock_);
    return isDisposed_;
}

// Writers started within the same second would share a name, so the plain name is tried first,
// then the suffixes _1 to _10. When all eleven exist, the result is nullopt and CreateFile gives
// up.
std::optional<fs::path> LogFileWriter::chooseFileName(const std::string& stamp) const {
    fs::path folder = FolderPath();
    fs::path plain = folder / (baseFileName_ + "_" + stamp + ".log");
    if (!fs::exists(plain)) return plain;
    for (int i = 1; i <= NUMBERED_NAMES; ++i) {
        fs::path numbered = folder / (baseFileName_ + "_" + stamp + "_" + std::to_string(i) + ".log");
        if (!fs::exists(numbered)) return numbered;
    }
    return std::nullopt;
}

void LogFileWriter::CreateFile() {
    // Set before any check, so that after a failed creation Write stays silent instead of
    // reporting that CreateFile was not called.
    createWasCalled_ = true;
    const std::string folder = FolderPath();
    if (blank(baseFileName_) || blank(folder)) {
        engine::Console::logWarning("BaseFileName or FolderPath is null or empty (" + baseFileName_ + ")");
        isUsable_ = false;
        return;
    }
    const std::string stamp = localTime(now(), "%d-%m-%Y-%H-%M-%S");
    // Runs before the new file exists, so the new file is neither counted nor at risk of removal.
    // When old logs cannot be trimmed, no file is opened, which keeps the folder from growing
    // without limit.
    if (!EnforceFileCountGuard()) {
        isUsable_ = false;
        engine::Console::logWarning("Failed to enforce file count guard, will not log to file (" + baseFileName_ + ")");
        return;
    }
    try {
        fs::create_directories(folder);
        std::optional<fs::path> path = chooseFileName(stamp);
        if (!path) {
            engine::Console::logWarning("Failed to find available file name (" + baseFileName_ + ")");
            isUsable_ = false;
            return;
        }
        // Logs name the child's progress: readable by this account only.
        int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "a");
        // When fdopen fails it leaves the descriptor open, so it is closed here by hand.
        if (fd >= 0 && !file) ::close(fd);
        if (!file) throw fs::filesystem_error("open", *path, std::error_code(errno, std::generic_category()));
        std::lock_guard lock(writeLock_);
        // From here the FILE owns the descriptor, and the fclose in Dispose closes both.
        writer_ = file;
        fullFilePath_ = path->string();
        isUsable_ = true;
    } catch (const std::exception&) {
        engine::Console::logWarning("Error during file creation (" + baseFileName_ + ")");
        isUsable_ = false;
    }
}

bool LogFileWriter::EnforceFileCountGuard() {
    if (!GuardFileCount()) return true;
    try {
        const fs::path folder = FolderPath();
        if (!fs::exists(folder)) return true;
        std::vector<fs::directory_entry> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && matchesPattern(entry.path().filename().string(), baseFileName_))
                files.push_back(entry);
        // Oldest first by modification time, so the loop below removes from the front.
        std::sort(files.begin(), files.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
            return a.last_write_time() < b.last_write_time();
        });
        // The +1 leaves room for the file about to be created: with a limit of 10, ten files give
        // 1 and the oldest goes, while eight give -1 and nothing is removed. The value is signed
        // so that it can go below zero.
        long excess = long(files.size()) - MaxFileCount() + 1;
        for (long i = 0; i < excess; ++i) fs::remove(files[std::size_t(i)].path());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Same layout as the console line, but with tags in capitals: the tag "net" and text "hi" give
// "[NET] hi".
std::string LogFileWriter::WriteTag(const Tags& tags, const LogMessage& message) {
    if (tags.empty()) return message.text();
    std::string line;
    for (const std::string& tag : tags) line += "[" + upper(tag) + "]";
    return line + " " + message.text();
}

void LogFileWriter::Write(const Tags& tags, const LogMessage& message) { Write(WriteTag(tags, message)); }

void LogFileWriter::Write(const std::string& text) {
    if (!createWasCalled_) {
        engine::Console::logError("CreateFile should be called before Write (" + baseFileName_ + ")");
        return;
    }
    if (!isUsable_) return;
    // Time and stack belong to the caller, so they are taken before waiting for the lock.
    std::string entry = "[" + localTime(now(), "%H-%M-%S") + "]" + text + "\n" + StackTraceFilter::FilteredText() +
                        "\n" + LINE_TERMINATOR;
    std::string failure;
    {
        std::lock_guard lock(writeLock_);
        // Dispose may have closed the file since the check above; the entry is then dropped
        // without a report.
        if (!writer_) return;
        bool ok = std::fwrite(entry.data(), 1, entry.size(), writer_) == entry.size();
        // fflush stands before the && so that it runs even after a short fwrite. Flushing each
        // entry means it has left the process's buffer if the program crashes next.
        ok = std::fflush(writer_) == 0 && ok;
        if (!ok) {
            failure = std::strerror(errno);
            // One failed write ends logging to this file, as only CreateFile makes the writer
            // usable again.
            isUsable_ = false;
        }
    }
    // Reported outside the lock: the warning is captured back here and dropped, as the
    // writer is unusable now.
    if (!failure.empty())
        engine::Console::logWarning("Error during file writing (" + baseFileName_ + ") - " + failure + " - " + text);
}

void LogFileWriter::Dispose() {
    std::lock_guard lock(writeLock_);
    // Quit callback, owner and destructor may all call this; the flag makes the file close just
    // once.
    if (isDisposed_) return;
    isDisposed_ = true;
    if (writer_) {
        std::fflush(writer_);
        std::fclose(writer_);
        // Write tests this pointer under the same lock, so it never touches a closed file.
        writer_ = nullptr;
    }
}

}  // namespace OskUtils::Common::Logging
