/*
 * Drives the process-wide logger through its static calls and checks the result at three places:
 * the console, a recording sink and the general log file. The sink list and the file are shared
 * between the tests, so a test that adds or removes sinks puts the list back, and a test that
 * reads the file searches for a unique marker instead of comparing the whole text. The last two
 * parameterised suites look at the tag filter and the tag prefix on sinks of their own that are
 * not registered.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "framework/Common/Exceptions.h"
#include "framework/Common/Logging/CaptureGuard.h"
#include "framework/Common/Logging/FilteredLogger.h"
#include "framework/Common/Logging/OSKLogger.h"
#include "tests/framework/Common/Logging/RecordingSink.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/TestWorld.h"

using LoggingTest::RecordingSink;
using LoggingTest::ScopedRecordingSink;

using namespace OskUtils::Common::Logging;
using engine::LogType;

namespace {
// Opens the file anew on each call and reads it to the end. The tests call this straight after
// logging, so they depend on the file sink having written its line out by the time the log call
// returns.
std::string generalLog() {
    std::ifstream in(OSKLogger::Instance().FileLogger()->defaultFileWriter().FullFilePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A unique marker per use, so that a test finds its own lines in the shared general file.
std::string marker(const std::string& name) {
    // The counter is shared by all names: after "plain-1" the next marker may be "tagged-2". The
    // file checks put a newline after the marker, which keeps "plain-1" from matching a line that
    // ends in "plain-10".
    static int counter = 0;
    return name + "-" + std::to_string(++counter);
}

// A sink whose info call without a context fails, while the other calls still record as in the
// base class. The using declaration is needed because the override below would otherwise hide the
// Log overload that takes a context.
class ThrowingSink : public RecordingSink {
public:
    using RecordingSink::Log;
    void Log(const Tags&, const LogMessage&) override { throw std::runtime_error("sink failed"); }
};
}  // namespace

TEST(OSKLogger, StartsWithTheConsoleSinkThenTheFileSink) {
    auto loggers = OSKLogger::Instance().Loggers();
    // A lower bound leaves room for further sinks behind these two. It has to be an assertion that
    // ends the test, since the next lines index the list.
    ASSERT_GE(loggers.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<DefaultLogger>(loggers[0]), nullptr);
    EXPECT_EQ(loggers[1].get(), OSKLogger::Instance().FileLogger());
}

TEST(OSKLogger, UntaggedMessageShowsAloneOnTheConsoleAndReachesTheFileWithoutTags) {
    ConsoleRecorder console;
    ScopedRecordingSink record;
    std::string x = marker("plain");
    OSKLogger::Log(x);
    EXPECT_EQ(console.texts(LogType::Log), std::vector<std::string>{x});
    ASSERT_EQ(record.sink->entries().size(), 1u);
    // No tags means an empty list, not a list holding an empty string.
    EXPECT_EQ(record.sink->entries()[0], (RecordingSink::Entry{"info", {}, x, false}));
    // Without tags the text follows the closing bracket of the line's prefix directly. A tagged
    // line has a space there, as the next test shows.
    EXPECT_NE(generalLog().find("]" + x + "\n"), std::string::npos);
}

TEST(OSKLogger, TaggedErrorShowsItsTagsOnceAsAnErrorLine) {
    ConsoleRecorder console;
    std::string x = marker("tagged");
    OSKLogger::LogError(x, CommonTags::FILE_TAG);
    EXPECT_EQ(console.texts(LogType::Error), std::vector<std::string>{"[SAVE_FILE] " + x});
    // Counts lines of every type, so a second copy of the error under another type would be
    // noticed too.
    EXPECT_EQ(console.lines().size(), 1u);
    // The file line names the severity in front of the tag; the console text above carries only
    // the tag, because its type already says that it is an error.
    EXPECT_NE(generalLog().find("][ERROR][SAVE_FILE] " + x + "\n"), std::string::npos);
}

TEST(OSKLogger, EveryFormPassesItsTagsAndContextAsGiven) {
    ConsoleRecorder console;
    ScopedRecordingSink record;
    TestWorld test;
    engine::GameObject& object = test.world.createObject("ctx");
    Tags two{"A", "B"};
    OSKLogger::Log("m");
    OSKLogger::Log("m", "T");
    OSKLogger::Log("m", two);
    OSKLogger::LogWarning("m", &object);
    OSKLogger::LogWarning("m", &object, "T");
    OSKLogger::LogError("m", &object, two);
    // One entry for each call, in call order. A single string tag arrives as a list of one, and
    // the last field is true for the three calls that passed the object.
    std::vector<RecordingSink::Entry> expected{
        {"info", {}, "m", false},          {"info", {"T"}, "m", false},          {"info", two, "m", false},
        {"warning", {}, "m", true},        {"warning", {"T"}, "m", true},       {"error", two, "m", true},
    };
    EXPECT_EQ(record.sink->entries(), expected);
}

TEST(OSKLogger, AMissingMessageIsWrittenAsNull) {
    ConsoleRecorder console;
    ScopedRecordingSink record;
    // The null literal and a null char pointer have different types and may become a message by
    // different routes, so both are tried.
    OSKLogger::LogWarning(nullptr, "T");
    const char* none = nullptr;
    OSKLogger::Log(none);
    EXPECT_EQ(console.texts(LogType::Warning), std::vector<std::string>{"[T] null"});
    EXPECT_EQ(console.texts(LogType::Log), std::vector<std::string>{"null"});
    // Entry 1 belongs to the second call, the one with the char pointer.
    EXPECT_EQ(record.sink->entries()[1].text, "null");
}

TEST(OSKLogger, MessagesOfAnyTypeAreLoggedAsTheirText) {
    ScopedRecordingSink record;
    ConsoleRecorder console;
    OSKLogger::Log(42);
    OSKLogger::Log(2.5, "T");
    OSKLogger::Log(true);
    // A bool is written with a capital letter, and a number takes a tag prefix in the same way as
    // a string.
    EXPECT_EQ(console.texts(LogType::Log), (std::vector<std::string>{"42", "[T] 2.5", "True"}));
}

namespace {
// One type of console line with the severity and tags that a capturing sink should get for it.
// Errors, asserts and exceptions all arrive as "error" and are told apart by their tag; a plain
// line arrives as "info" with no tag.
struct CaptureCase {
    LogType type;
    std::string severity;
    Tags tags;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// its output, where it would otherwise print raw bytes.
void PrintTo(const CaptureCase& c, std::ostream* out) { *out << engine::logTypeName(c.type); }

class ConsoleCapture : public testing::TestWithParam<CaptureCase> {};
}  // namespace

TEST_P(ConsoleCapture, LinesWrittenStraightToTheConsoleReachTheCapturingSinksOnly) {
    ConsoleRecorder console;
    ScopedRecordingSink record;
    std::string y = marker("captured");
    // This bypasses OSKLogger, so the recording sink can get the line only through the logger's
    // capture of console output. No object is involved, hence the false in the expected entry.
    engine::Console::write(GetParam().type, y);
    // Shown once: the engine's own line, not repeated by the console sink.
    EXPECT_EQ(console.lines().size(), 1u);
    ASSERT_EQ(record.sink->entries().size(), 1u);
    EXPECT_EQ(record.sink->entries()[0], (RecordingSink::Entry{GetParam().severity, GetParam().tags, y, false}));
}

INSTANTIATE_TEST_SUITE_P(
    OSKLogger, ConsoleCapture,
    testing::Values(CaptureCase{LogType::Error, "error", {"ERROR"}}, CaptureCase{LogType::Assert, "error", {"ASSERT"}},
                    CaptureCase{LogType::Warning, "warning", {"WARNING"}}, CaptureCase{LogType::Log, "info", {}},
                    CaptureCase{LogType::Exception, "error", {"EXCEPTION"}}));

TEST(OSKLogger, CapturedLinesAppearInTheGeneralFileWithTheirSeverityTags) {
    ConsoleRecorder console;
    std::string y = marker("engine-error");
    std::string e = marker("engine-exception");
    engine::Console::logError(y);
    engine::Console::write(LogType::Exception, e);
    std::string log = generalLog();
    EXPECT_NE(log.find("][ERROR] " + y + "\n"), std::string::npos);
    // A captured exception reaches the sinks as an error tagged EXCEPTION, so its file line shows
    // both words, severity first.
    EXPECT_NE(log.find("][ERROR][EXCEPTION] " + e + "\n"), std::string::npos);
}

TEST(OSKLogger, TheCaptureGuardHidesOnlyTheCurrentThreadsLines) {
    ConsoleRecorder console;
    ScopedRecordingSink record;
    // The flag belongs to the calling thread. "hidden" is written while it is set here, but the
    // new thread starts with it off, so "seen" still reaches the sink.
    CaptureGuard::setIgnoreCapture(true);
    engine::Console::log("hidden");
    std::thread other([] {
        EXPECT_FALSE(CaptureGuard::IgnoreCapture());
        engine::Console::log("seen");
    });
    // The entries may be counted only after the other thread has finished writing.
    other.join();
    // Has to be switched off by hand: it outlives the test and would hide this thread's console
    // lines from the sinks in the tests that follow.
    CaptureGuard::setIgnoreCapture(false);
    ASSERT_EQ(record.sink->entries().size(), 1u);
    EXPECT_EQ(record.sink->entries()[0].text, "seen");
}

TEST(OSKLogger, RegisteringASinkTwiceKeepsOneEntry) {
    ConsoleRecorder console;
    // The console sink stands at index 0, an order that the removal test further down takes care
    // to restore.
    auto consoleSink = OSKLogger::Instance().Loggers()[0];
    size_t before = OSKLogger::Instance().Loggers().size();
    OSKLogger::RegisterLogger(consoleSink);
    EXPECT_EQ(OSKLogger::Instance().Loggers().size(), before);
    // A duplicate is turned away with an error line, not with an exception, so the caller carries
    // on with the list unchanged.
    EXPECT_EQ(console.count(LogType::Error, "Logger already registered"), 1);
}

TEST(OSKLogger, RemovingTheConsoleSinkWarnsAndStopsConsoleOutputButNotFileCapture) {
    ConsoleRecorder console;
    // Removes by type, without needing the instance.
    OSKLogger::RemoveLogger<DefaultLogger>();
    // Once for the kind, once for the sink itself.
    EXPECT_EQ(console.count(LogType::Warning, "Removing default logger"), 2);
    for (auto& logger : OSKLogger::Instance().Loggers()) EXPECT_EQ(std::dynamic_pointer_cast<DefaultLogger>(logger), nullptr);

    // Drops the two removal warnings, so that the checks below see only what is written from here
    // on.
    console.clear();
    std::string x = marker("silent");
    std::string y = marker("still-captured");
    OSKLogger::Log(x);
    engine::Console::logWarning(y);
    // The message sent through the logger no longer shows on the console, although it is found in
    // the file below. The engine's own warning is of another type and does not count here.
    EXPECT_EQ(console.texts(LogType::Log), std::vector<std::string>{});
    std::string log = generalLog();
    EXPECT_NE(log.find("]" + x + "\n"), std::string::npos);
    EXPECT_NE(log.find("][WARNING] " + y + "\n"), std::string::npos);

    // Put the console sink back in front for the other tests.
    auto rest = OSKLogger::Instance().Loggers();
    // The other sinks have to come out first, because registering the console sink alone would put
    // it behind them and break the tests that expect it at index 0. The loop walks a copy of the
    // list, whose shared pointers also keep the sinks alive while they are unregistered.
    for (auto& logger : rest) OSKLogger::RemoveLogger(logger);
    OSKLogger::RegisterLogger(std::make_shared<DefaultLogger>());
    for (auto& logger : rest) OSKLogger::RegisterLogger(logger);
}

TEST(OSKLogger, RemovingAnUnregisteredSinkWarns) {
    ConsoleRecorder console;
    // A fresh instance that was not registered: removal goes by the object, so another sink of the
    // same class in the list would not match.
    OSKLogger::RemoveLogger(std::make_shared<RecordingSink>());
    EXPECT_EQ(console.count(LogType::Warning, "Logger not registered"), 1);
}

TEST(OSKLogger, RemovingNoSinkIsAnArgumentFailure) {
    // A null sink is a caller's mistake and throws, while an unknown sink, as in the test above,
    // only gets a warning.
    EXPECT_THROW(OSKLogger::RemoveLogger(nullptr), OskUtils::Common::ArgumentNullException);
}

TEST(OSKLogger, ASinkThatThrowsStopsTheWalkAndReachesTheCaller) {
    ConsoleRecorder console;
    auto thrower = std::make_shared<ThrowingSink>();
    auto after = std::make_shared<RecordingSink>();
    // The order matters: with the failing sink registered first, an empty record in the second one
    // proves that the walk ended at the exception.
    OSKLogger::RegisterLogger(thrower);
    OSKLogger::RegisterLogger(after);
    EXPECT_THROW(OSKLogger::Log("x"), std::runtime_error);
    // Both sinks leave the shared list before the last check, or each later info message in this
    // process would throw. The local pointer keeps the second one readable.
    OSKLogger::RemoveLogger(thrower);
    OSKLogger::RemoveLogger(after);
    EXPECT_TRUE(after->entries().empty());
}

TEST(OSKLogger, LoggedExceptionsKeepTheirTagsAndGoToTheConsoleOnce) {
    ConsoleRecorder console;
    OSKException error("broken " + marker("exception"));
    OSKLogger::LogException(error, Tags{"NET", CommonTags::CRITICAL});
    // The call attaches the tags to the exception object itself under "Tags". Here at() throws if
    // the key is absent, and get_if gives null if the value is not a list of strings.
    const auto* tags = std::get_if<std::vector<std::string>>(&error.data().at("Tags"));
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(*tags, (Tags{"NET", "CRITICAL"}));
    // A single line shows that writing the exception to the console is not captured and shown a
    // second time.
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0].type, LogType::Exception);
    EXPECT_NE(console.lines()[0].text.find(error.what()), std::string::npos);
    // In the file the severity comes first, then the tags in the order given, then the full type
    // name and the message.
    EXPECT_NE(generalLog().find("][EXCEPTION][NET][CRITICAL] OskUtils::Common::Logging::OSKException: " +
                                std::string(error.what())),
              std::string::npos);
}

TEST(OSKLogger, UntaggedExceptionsOfAnyKindAreFileEntriesTaggedException) {
    ConsoleRecorder console;
    std::string what = marker("standard");
    try {
        throw std::logic_error(what);
    } catch (...) {
        // std::current_exception gives a null pointer outside a handler, so the call has to stand
        // inside the catch block. The logger then recovers the type name and text from the
        // pointer.
        OSKLogger::LogException(std::current_exception());
    }
    EXPECT_NE(generalLog().find("][EXCEPTION] std::logic_error: " + what + "\n"), std::string::npos);
}

TEST(OSKLogger, AMissingExceptionWritesNothing) {
    ConsoleRecorder console;
    ScopedRecordingSink record;
    // The sinks are still called, with a null exception; "<missing>" is the recording sink's own
    // word for that. The console and the sink are checked separately because only the console
    // stays empty.
    OSKLogger::LogException(nullptr, "T");
    EXPECT_TRUE(console.lines().empty());
    ASSERT_EQ(record.sink->entries().size(), 1u);
    EXPECT_EQ(record.sink->entries()[0].text, "<missing>");
}

namespace {
// The tags a sink is built with, the tags of a message, and whether the sink should take that
// message.
struct TagFilterCase {
    Tags handled;
    Tags tags;
    bool handles;
};

void PrintTo(const TagFilterCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.handled) << " takes " << testing::PrintToString(c.tags);
}

class FilteredLoggerTags : public testing::TestWithParam<TagFilterCase> {};

// The smallest concrete filtered sink. Empty bodies are enough, since the tests use only the
// inherited constructor and CanHandle.
class TagSink : public FilteredLogger {
public:
    using FilteredLogger::FilteredLogger;
    void LogError(const Tags&, const LogMessage&) override {}
    void LogError(const Tags&, const LogMessage&, const engine::Object*) override {}
    void LogException(const Tags&, const std::exception*) override {}
    void LogException(const Tags&, const std::exception*, const engine::Object*) override {}
    void LogWarning(const Tags&, const LogMessage&) override {}
    void LogWarning(const Tags&, const LogMessage&, const engine::Object*) override {}
    void Log(const Tags&, const LogMessage&) override {}
    void Log(const Tags&, const LogMessage&, const engine::Object*) override {}
};
}  // namespace

TEST_P(FilteredLoggerTags, TakesAMessageWhenOneOfItsTagsIsHandled) {
    // One of the cases builds a sink with no tags, which writes an error line to the console as a
    // side effect.
    ConsoleRecorder console;
    TagSink sink(GetParam().handled);
    // The answer has to be the same for both values of the second argument, so that it depends on
    // the tags alone.
    EXPECT_EQ(sink.CanHandle(GetParam().tags, false), GetParam().handles);
    EXPECT_EQ(sink.CanHandle(GetParam().tags, true), GetParam().handles);
}

// One tag in common is enough, so {"X", "SAVE_FILE"} passes. The comparison is case-sensitive, and
// an empty list on either side matches nothing.
INSTANTIATE_TEST_SUITE_P(OSKLogger, FilteredLoggerTags,
                         testing::Values(TagFilterCase{{"SAVE_FILE"}, {"SAVE_FILE"}, true},
                                         TagFilterCase{{"SAVE_FILE"}, {"X", "SAVE_FILE"}, true},
                                         TagFilterCase{{"SAVE_FILE"}, {"save_file"}, false},
                                         TagFilterCase{{"SAVE_FILE"}, {}, false}, TagFilterCase{{}, {"SAVE_FILE"}, false}));

TEST(OSKLogger, AFilteredSinkWithNoTagsIsReported) {
    ConsoleRecorder console;
    // Construction alone triggers the report; no message has to be logged.
    TagSink sink(Tags{});
    EXPECT_EQ(console.count(LogType::Error, "You created a FilteredLogger that can handle no tags!"), 1);
}

namespace {
struct WriteTagCase {
    Tags tags;
    std::string expected;
};

void PrintTo(const WriteTagCase& c, std::ostream* out) { *out << c.expected; }

class WriteTagText : public testing::TestWithParam<WriteTagCase> {};
}  // namespace

TEST_P(WriteTagText, PutsEachTagInBracketsBeforeTheMessage) {
    // WriteTag only builds the text, so the sink needs no registration.
    DefaultLogger sink;
    EXPECT_EQ(sink.WriteTag(GetParam().tags, "x"), GetParam().expected);
}

// Tags follow each other without a gap and one space separates the last from the message: two tags
// give "[SAVE_FILE][CRITICAL] x". With no tags there is no leading space, and the case of a tag is
// kept.
INSTANTIATE_TEST_SUITE_P(OSKLogger, WriteTagText,
                         testing::Values(WriteTagCase{{}, "x"}, WriteTagCase{{"SAVE_FILE"}, "[SAVE_FILE] x"},
                                         WriteTagCase{{"SAVE_FILE", "CRITICAL"}, "[SAVE_FILE][CRITICAL] x"},
                                         WriteTagCase{{"lower"}, "[lower] x"}));
