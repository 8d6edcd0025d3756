#pragma once
#include <string>
#include <vector>

namespace OskUtils::Common::Logging {

// The calling thread's stack, one frame per line ("at function in file:line"), without
// the frames of the logging code and of the capture itself.
class StackTraceFilter {
public:
    static std::string CurrentStackTrace();
    static std::vector<std::string> Filter(const std::string& stackTrace);
    static std::vector<std::string> FilteredLines();
    // The filtered lines joined with "\n".
    static std::string FilteredText();

    static constexpr const char* LOGGING_FRAME_PREFIX = "at OskUtils::Common::Logging::";
    static constexpr const char* CAPTURE_FRAME_PREFIX = "at boost::stacktrace::";
};

}  // namespace OskUtils::Common::Logging
