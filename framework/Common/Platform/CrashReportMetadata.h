#pragma once
#include <map>
#include <optional>
#include <string>

namespace OskUtils::Common::Platform {

// Named facts about the running application (the loaded scene, the version, ...). Every
// change goes into the log, and the whole record into the crash report that is written
// when the process dies on a fatal signal.
class CrashReportMetadata {
public:
    static void Set(const std::string& key, const std::string& value);
    static void Remove(const std::string& key);
    static std::optional<std::string> Get(const std::string& key);
    static std::map<std::string, std::string> Entries();
    // One "key=value" line per entry, in key order.
    static std::string Text();

    // The same text from a buffer that a signal handler may read: no allocation, no lock.
    // Texts past the buffer's size are cut.
    static const char* SignalSafeText();

    static constexpr std::size_t SIGNAL_SAFE_CAPACITY = 8192;
};

}  // namespace OskUtils::Common::Platform
