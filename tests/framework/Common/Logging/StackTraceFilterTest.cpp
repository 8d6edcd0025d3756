/*
 * Checks that stack traces come out without the frames of the logging code and of
 * boost::stacktrace. A table of trace texts goes straight through the filter, one test captures a
 * live stack, and one writes two entries with a file logger into a log folder and reads their
 * stacks back from the file.
 */
#include <gtest/gtest.h>

#include "framework/Common/Logging/File/FileLogger.h"
#include "framework/Common/Logging/File/StackTraceFilter.h"
#include "tests/framework/Common/Logging/LogFolder.h"
#include "tests/support/ConsoleRecorder.h"

using LoggingTest::LogFolder;

using OskUtils::Common::Logging::DefaultFileWriter;
using OskUtils::Common::Logging::FileLogger;
using OskUtils::Common::Logging::StackTraceFilter;
using OskUtils::Common::Logging::Tags;

// Callers that live in the logging namespace themselves, as the logging code does.
namespace OskUtils::Common::Logging::Probe {
// Kept out of line so that the call leaves a frame in the logging namespace; inlined into the test
// body, it would leave nothing to filter.
[[gnu::noinline]] void logFromInside(FileLogger& sink) { sink.Log(Tags{}, "from inside"); }

// A demangled template function starts with its return type, so this frame can read "int
// OskUtils::..." where the plain function above starts with the namespace.
template <class T>
[[gnu::noinline]] int logFromTemplate(FileLogger& sink) {
    sink.Log(Tags{}, "from template");
    return sizeof(T);
}
}  // namespace OskUtils::Common::Logging::Probe

namespace {
// Drops the header and collects lines up to the first blank one, so text holding several entries
// yields only the first one's stack.
std::vector<std::string> stackOf(const std::string& entry) {
    std::vector<std::string> lines;
    std::istringstream in(entry);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line) && !line.empty()) lines.push_back(line);
    return lines;
}

bool anyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
    for (auto& l : lines)
        if (l.rfind(prefix, 0) == 0) return true;
    return false;
}

bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}
}  // namespace

namespace {
// The kept lines are expected in their original order, without indentation or line ends.
struct TraceCase {
    std::string trace;
    std::vector<std::string> kept;
};

void PrintTo(const TraceCase& c, std::ostream* out) { *out << testing::PrintToString(c.kept); }

class StackTraceFilterText : public testing::TestWithParam<TraceCase> {};
}  // namespace

TEST_P(StackTraceFilterText, KeepsTheCallersFramesInOrder) {
    EXPECT_EQ(StackTraceFilter::Filter(GetParam().trace), GetParam().kept);
}

// The first cases split on "\n", "\r\n" and a lone "\r". In the fourth, three of four lines are
// dropped and only "at game::play()" is left.
INSTANTIATE_TEST_SUITE_P(
    StackTraceFilter, StackTraceFilterText,
    testing::Values(
        TraceCase{"at a()\nat b()", {"at a()", "at b()"}},
        TraceCase{"at a()\r\nat b()\rat c()", {"at a()", "at b()", "at c()"}},
        TraceCase{"   at a()\n\tat b()", {"at a()", "at b()"}},
        TraceCase{"at boost::stacktrace::basic_stacktrace<>::init()\nat OskUtils::Common::Logging::FileLogger::Log()\n"
                   "  at OskUtils::Common::Logging::LogFileWriter::Write()\nat game::play()",
                   {"at game::play()"}},
        // Other framework namespaces and other spellings stay.
        TraceCase{"at OskUtils::Common::OSKCam::update()\nat oskutils::common::logging::x()\nat x OskUtils::Common::Logging::y()",
                   {"at OskUtils::Common::OSKCam::update()", "at oskutils::common::logging::x()",
                    "at x OskUtils::Common::Logging::y()"}}));

TEST(StackTraceFilter, ACaptureStartsAtItsCaller) {
    std::vector<std::string> lines = StackTraceFilter::FilteredLines();
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 can match only at the start: 0 means the line begins with the text.
    EXPECT_EQ(lines[0].rfind("at StackTraceFilter_ACaptureStartsAtItsCaller_Test::TestBody()", 0), 0u) << lines[0];
    EXPECT_FALSE(anyStartsWith(lines, "at boost::stacktrace"));
}

TEST(StackTraceFilter, LogCallsFromInsideTheLoggingCodeShowNoLoggingFrames) {
    ConsoleRecorder console;
    LogFolder folder;
    FileLogger sink(std::make_unique<DefaultFileWriter>(folder.path.string()));
    OskUtils::Common::Logging::Probe::logFromInside(sink);
    OskUtils::Common::Logging::Probe::logFromTemplate<double>(sink);
    std::string text = LogFolder::read(sink.defaultFileWriter().FullFilePath());
    // The first blank line closes the first entry; skipping its two newlines puts the second
    // entry's header first.
    std::string second = text.substr(text.find("\n\n") + 2);
    for (const std::string& entry : {text, second}) {
        std::vector<std::string> stack = stackOf(entry);
        EXPECT_FALSE(anyStartsWith(stack, "at OskUtils::Common::Logging")) << entry;
        EXPECT_FALSE(anyContains(stack, "boost::stacktrace")) << entry;
        // An empty stack would satisfy both negative checks above, so it has to fail here, before
        // stack[0] is read.
        ASSERT_FALSE(stack.empty());
        EXPECT_EQ(stack[0].rfind("at StackTraceFilter_LogCallsFromInsideTheLoggingCodeShowNoLoggingFrames_Test::TestBody()", 0),
                  0u)
            << entry;
    }
}
