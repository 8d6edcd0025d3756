/*
 * Keeps the facts in a map under a lock and mirrors them as text into fixed buffers for the crash
 * handler. Set and Remove change the map and publish the new text while holding the lock, then log
 * after releasing it. Ordinary readers take the lock and get copies; SignalSafeText reads just the
 * published index and its buffer.
 */
#include "framework/Common/Platform/CrashReportMetadata.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "framework/Common/Logging/OSKLogger.h"

namespace OskUtils::Common::Platform {

namespace {
struct Record {
    std::mutex lock;
    std::map<std::string, std::string> entries;
    // Two buffers: a change is written into the one not published, then published.
    char buffers[2][CrashReportMetadata::SIGNAL_SAFE_CAPACITY] = {};
    // Index of the buffer that readers use; publish writes the other one.
    std::atomic<int> published{0};
};

Record& record() {
    static auto* r = new Record();  // read by the crash handler until the very end
    return *r;
}

std::string textOf(const std::map<std::string, std::string>& entries) {
    std::string text;
    for (const auto& [key, value] : entries) text += key + "=" + value + "\n";
    return text;
}

// Called with the record's lock held.
void publish(Record& r) {
    std::string text = textOf(r.entries);
    // Flips between 0 and 1.
    int next = 1 - r.published.load();
    // One byte is kept for the terminator, so a text of 9000 bytes is cut to 8191.
    std::size_t n = std::min(text.size(), CrashReportMetadata::SIGNAL_SAFE_CAPACITY - 1);
    std::memcpy(r.buffers[next], text.data(), n);
    r.buffers[next][n] = '\0';
    // Stored last: a signal arriving during the copy still finds the previous, complete text.
    r.published.store(next);
}
}  // namespace

void CrashReportMetadata::Set(const std::string& key, const std::string& value) {
    {
        Record& r = record();
        std::lock_guard lock(r.lock);
        r.entries[key] = value;
        publish(r);
    }
    Logging::OSKLogger::Log("Crash report metadata " + key + "=" + value, "CRASH_REPORT");
}

void CrashReportMetadata::Remove(const std::string& key) {
    {
        Record& r = record();
        std::lock_guard lock(r.lock);
        // An unknown key changes nothing, so it is neither published nor logged.
        if (r.entries.erase(key) == 0) return;
        publish(r);
    }
    Logging::OSKLogger::Log("Crash report metadata " + key + " removed", "CRASH_REPORT");
}

std::optional<std::string> CrashReportMetadata::Get(const std::string& key) {
    Record& r = record();
    std::lock_guard lock(r.lock);
    auto found = r.entries.find(key);
    if (found == r.entries.end()) return std::nullopt;
    return found->second;
}

std::map<std::string, std::string> CrashReportMetadata::Entries() {
    Record& r = record();
    std::lock_guard lock(r.lock);
    return r.entries;
}

std::string CrashReportMetadata::Text() { return textOf(Entries()); }

const char* CrashReportMetadata::SignalSafeText() {
    Record& r = record();
    return r.buffers[r.published.load()];
}

}  // namespace OskUtils::Common::Platform
