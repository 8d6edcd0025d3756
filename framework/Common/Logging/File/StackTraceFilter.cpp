#include "framework/Common/Logging/File/StackTraceFilter.h"

#include <boost/stacktrace.hpp>
#include <mutex>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Platform/FunctionNames.h"

namespace OskUtils::Common::Logging {

namespace {
constexpr std::size_t MAX_FRAMES = 64;

bool opens(char c) { return c == '<' || c == '(' || c == '{' || c == '['; }
bool closes(char c) { return c == '>' || c == ')' || c == '}' || c == ']'; }

// Demangled template functions carry their return type ("void ns::f<int>()"); the line
// must start with the qualified name for the filter to see whose frame it is.
std::string withoutReturnType(const std::string& name) {
    constexpr std::string_view anonymous = "(anonymous namespace)";
    int depth = 0;
    std::size_t lastSpace = std::string::npos;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, anonymous.size(), anonymous) == 0) {
            i += anonymous.size() - 1;
            continue;
        }
        char c = name[i];
        if (depth == 0 && c == '(') break;
        if (opens(c)) ++depth;
        else if (closes(c) && depth > 0) --depth;
        else if (depth == 0 && c == ' ') lastSpace = i;
    }
    return lastSpace == std::string::npos ? name : name.substr(lastSpace + 1);
}

// One cache serves every thread, under one lock. Code addresses keep their meaning for
// the life of the process, so each frame is named once and its line kept. Names come
// from the symbol table of the one file that holds the frame, read when first needed;
// file and line would need the debug information's line tables, whose reading costs
// far more than a log entry may.
class FrameResolver {
public:
    std::string lineOf(const void* address) {
        std::lock_guard lock(lock_);
        if (auto found = lines_.find(address); found != lines_.end()) return found->second;
        return lines_.try_emplace(address, "at " + withoutReturnType(engine::FunctionNames::readableOfReturnAddress(address)))
            .first->second;
    }

private:
    std::mutex lock_;
    std::unordered_map<const void*, std::string> lines_;
};

FrameResolver& frames() {
    static auto* resolver = new FrameResolver();  // used by exit handlers too
    return *resolver;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

std::string StackTraceFilter::CurrentStackTrace() {
    boost::stacktrace::stacktrace trace(0, MAX_FRAMES);
    std::string text;
    for (const boost::stacktrace::frame& frame : trace) {
        if (!text.empty()) text += "\n";
        text += frames().lineOf(frame.address());
    }
    return text;
}

std::vector<std::string> StackTraceFilter::Filter(const std::string& stackTrace) {
    std::string text = stackTrace;
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
    for (char& c : text)
        if (c == '\r') c = '\n';
    std::vector<std::string> kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::size_t start = line.find_first_not_of(" \t\f\v");
        line = start == std::string::npos ? std::string() : line.substr(start);
        if (startsWith(line, LOGGING_FRAME_PREFIX) || startsWith(line, CAPTURE_FRAME_PREFIX)) continue;
        kept.push_back(line);
    }
    return kept;
}

std::vector<std::string> StackTraceFilter::FilteredLines() { return Filter(CurrentStackTrace()); }

std::string StackTraceFilter::FilteredText() {
    std::string joined;
    for (const std::string& line : FilteredLines()) {
        if (!joined.empty()) joined += "\n";
        joined += line;
    }
    return joined;
}

}  // namespace OskUtils::Common::Logging
