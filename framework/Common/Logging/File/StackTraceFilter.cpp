#include "framework/Common/Logging/File/StackTraceFilter.h"

#include <boost/stacktrace.hpp>
#include <sstream>

namespace OskUtils::Common::Logging {

namespace {
constexpr std::size_t MAX_FRAMES = 64;

bool opens(char c) { return c == '<' || c == '(' || c == '{' || c == '['; }
bool closes(char c) { return c == '>' || c == ')' || c == '}' || c == ']'; }

// Demangled template functions carry their return type ("void ns::f<int>()"); the line
// must start with the qualified name for the filter to see whose frame it is.
std::string withoutReturnType(const std::string& name) {
    static const std::string anonymous = "(anonymous namespace)";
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

std::string frameLine(const boost::stacktrace::frame& frame) {
    std::string name = frame.name();
    if (name.empty()) {
        std::ostringstream address;
        address << frame.address();
        name = address.str();
    }
    std::string line = "at " + withoutReturnType(name);
    std::string file = frame.source_file();
    if (!file.empty()) line += " in " + file + ":" + std::to_string(frame.source_line());
    return line;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
}  // namespace

std::string StackTraceFilter::CurrentStackTrace() {
    boost::stacktrace::stacktrace trace(0, MAX_FRAMES);
    std::string text;
    for (const boost::stacktrace::frame& frame : trace) {
        if (!text.empty()) text += "\n";
        text += frameLine(frame);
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
