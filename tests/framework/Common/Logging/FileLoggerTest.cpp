/*
 * Checks the log files on disk: their names, the form of an entry, how many are kept, which writer
 * gets a message, and what happens when a file cannot be made or written or the application quits.
 * The tests point writers at a LogFolder, send messages through a FileLogger or straight to a
 * writer, and read the files back as text. Where a file name or entry time is compared,
 * PinnedClock comes before the writer, because the file is named while the writer is being built.
 * ConsoleRecorder catches the warnings that the writers report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <sys/resource.h>

#include "framework/Common/Logging/File/FileLogger.h"
#include "framework/Common/Logging/OSKException.h"
#include "framework/Common/Logging/OSKLogger.h"
#include "tests/framework/Common/Logging/LogFolder.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/TestWorld.h"

using LoggingTest::LogFolder;

using namespace OskUtils::Common::Logging;
using engine::LogType;
namespace fs = std::filesystem;

namespace {
// 18 December 2025, 01:26:07 local time.
std::chrono::system_clock::time_point pinnedTime() {
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0, so 11 is December.
    parts.tm_year = 2025 - 1900;
    parts.tm_mon = 11;
    parts.tm_mday = 18;
    parts.tm_hour = 1;
    parts.tm_min = 26;
    parts.tm_sec = 7;
    // A negative value lets mktime find out whether summer time applies. As the parts are local
    // time, the expected names hold in any time zone.
    parts.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

// The clock belongs to all writers, not to one, so it is reset when the scope ends; otherwise
// later tests would go on with the pinned time.
class PinnedClock {
public:
    PinnedClock() { LogFileWriter::setClock(pinnedTime); }
    ~PinnedClock() { LogFileWriter::setClock(nullptr); }
};

// The folder must outlive the sink, whose writer keeps a file open in it. The tests get this by
// declaring the folder first.
FileLogger sinkIn(const LogFolder& folder) { return FileLogger(std::make_unique<DefaultFileWriter>(folder.path.string())); }

class NetWriter : public LogFileWriter {
public:
    // CreateFile() is called here and not left to the base constructor, where the overrides below
    // would not be reached yet. It also needs folder_ to be set, which the initialiser list has
    // done by then.
    explicit NetWriter(std::string folder = "") : LogFileWriter("NETWORK"), folder_(std::move(folder)) { CreateFile(); }
    std::optional<std::set<std::string>> HandledTags() const override { return std::set<std::string>{"NET", "HTTP"}; }
    // With the guard off, the maximum of 0 below does not keep this writer from having its file.
    bool GuardFileCount() const override { return false; }
    int MaxFileCount() const override { return 0; }
    std::string FolderPath() const override { return folder_; }

private:
    std::string folder_;
};

// Differs from its base in type alone, to test how writers are told apart by kind.
class DerivedNetWriter : public NetWriter {
public:
    using NetWriter::NetWriter;
};

// Returns no tag set at all, which is different from an empty one, and does not call CreateFile(),
// so that a write without a file can be tried.
class UntaggedWriter : public LogFileWriter {
public:
    UntaggedWriter() : LogFileWriter("UNTAGGED") {}
    std::optional<std::set<std::string>> HandledTags() const override { return std::nullopt; }
    bool GuardFileCount() const override { return false; }
    int MaxFileCount() const override { return 0; }
    std::string FolderPath() const override { return "/nonexistent"; }
};

// Old logs, oldest first, one minute apart.
void makeOldLogs(const LogFolder& folder, int count) {
    // Starting an hour back keeps all the files older than the one a writer makes now: the largest
    // count used, 25, ends 36 minutes ago. Sixty or more would reach the present.
    auto base = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (int i = 0; i < count; ++i) {
        // The number is padded to two digits, so that the order of the names agrees with the order
        // of age.
        fs::path file = folder.path / ("GENERAL_01-01-2020-00-00-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".log");
        std::ofstream(file) << "old " << i << "\n";
        // The files are written within moments of each other, so their age has to be set by hand
        // for the rotation to have a clear order.
        fs::last_write_time(file, base + std::chrono::minutes(i));
    }
}
}  // namespace

TEST(FileLogger, NamesTheGeneralFileAfterTheTimeOfItsCreation) {
    ConsoleRecorder console;
    PinnedClock clock;
    LogFolder folder;
    DefaultFileWriter writer(folder.path.string());
    EXPECT_TRUE(writer.IsUsable());
    EXPECT_EQ(writer.FullFilePath(), (folder.path / "GENERAL_18-12-2025-01-26-07.log").string());
}

TEST(FileLogger, WritesTimeTagsMessageAndStackThenAnEmptyLine) {
    ConsoleRecorder console;
    PinnedClock clock;
    LogFolder folder;
    FileLogger sink = sinkIn(folder);
    sink.LogError(Tags{"save_file"}, "x");
    std::string text = LogFolder::read(sink.defaultFileWriter().FullFilePath());
    // rfind with position 0 can match at the start alone, so this is a test for a prefix. The tag
    // was given in small letters and must come out in capitals.
    ASSERT_EQ(text.rfind("[01-26-07][ERROR][SAVE_FILE] x\n", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
    std::string stack = text.substr(text.find('\n') + 1);
    // Drops the two line ends that close the entry; the header line went in the step before, so
    // the stack is left.
    stack = stack.substr(0, stack.size() - 2);
    EXPECT_NE(stack.find("FileLogger_WritesTimeTagsMessageAndStackThenAnEmptyLine_Test::TestBody"), std::string::npos)
        << stack;
}

namespace {
struct EntryCase {
    std::string severity;
    Tags tags;
    std::string header;
};

// gtest finds this by the argument's type and uses it to show the case in a failure, instead of
// the bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.header; }

class FileEntryTags : public testing::TestWithParam<EntryCase> {};
}  // namespace

TEST_P(FileEntryTags, PutTheSeverityTagInFrontOnce) {
    ConsoleRecorder console;
    PinnedClock clock;
    LogFolder folder;
    FileLogger sink = sinkIn(folder);
    const EntryCase& c = GetParam();
    if (c.severity == "error") sink.LogError(c.tags, "m");
    if (c.severity == "warning") sink.LogWarning(c.tags, "m");
    if (c.severity == "info") sink.Log(c.tags, "m");
    std::string text = LogFolder::read(sink.defaultFileWriter().FullFilePath());
    // The first line alone is compared, as a stack may follow. An error tagged ERROR must give
    // "[01-26-07][ERROR] m", with the tag once, while an info message without tags follows the
    // time with no space.
    EXPECT_EQ(text.substr(0, text.find('\n')), "[01-26-07]" + c.header);
}

INSTANTIATE_TEST_SUITE_P(FileLogger, FileEntryTags,
                         testing::Values(EntryCase{"info", {}, "m"}, EntryCase{"info", {"A"}, "[A] m"},
                                         EntryCase{"error", {}, "[ERROR] m"},
                                         EntryCase{"error", {"EXCEPTION"}, "[ERROR][EXCEPTION] m"},
                                         EntryCase{"error", {"ERROR"}, "[ERROR] m"},
                                         EntryCase{"warning", {"WARNING"}, "[WARNING] m"},
                                         EntryCase{"warning", {"a", "b"}, "[WARNING][A][B] m"}));

namespace {
struct AddTagCase {
    Tags tags;
    std::string tag;
    Tags expected;
};

void PrintTo(const AddTagCase& c, std::ostream* out) { *out << testing::PrintToString(c.expected); }

class SeverityTag : public testing::TestWithParam<AddTagCase> {};
}  // namespace

TEST_P(SeverityTag, IsAddedInFrontUnlessPresentOrBlank) {
    // A tag that is already there keeps its place: {"A", "ERROR"} stays as it is and ERROR is not
    // moved to the front. A tag of nothing but spaces counts as blank.
    EXPECT_EQ(FileLogger::AddTag(GetParam().tags, GetParam().tag), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(FileLogger, SeverityTag,
                         testing::Values(AddTagCase{{}, "ERROR", {"ERROR"}}, AddTagCase{{"A"}, "ERROR", {"ERROR", "A"}},
                                         AddTagCase{{"A", "ERROR"}, "ERROR", {"A", "ERROR"}},
                                         AddTagCase{{"A"}, " ", {"A"}}, AddTagCase{{"A"}, "", {"A"}}));

TEST(FileLogger, ExceptionsAreWrittenWithTypeMessageAndTheirStack) {
    ConsoleRecorder console;
    PinnedClock clock;
    LogFolder folder;
    FileLogger sink = sinkIn(folder);
    OSKException error("went wrong");
    sink.LogException(Tags{}, &error);
    // A null exception must leave no entry; its tag NET is what the last check looks for.
    sink.LogException(Tags{"NET"}, nullptr);
    std::string text = LogFolder::read(sink.defaultFileWriter().FullFilePath());
    EXPECT_EQ(text.rfind("[01-26-07][EXCEPTION] OskUtils::Common::Logging::OSKException: went wrong\n", 0), 0u);
    EXPECT_NE(text.find(error.stackTrace()), std::string::npos);
    EXPECT_EQ(text.find("[NET]"), std::string::npos);
}

TEST(FileLogger, AMissingMessageIsWrittenAsNull) {
    ConsoleRecorder console;
    PinnedClock clock;
    LogFolder folder;
    FileLogger sink = sinkIn(folder);
    // Without tags there is no space after the time, so the line reads "[01-26-07]null".
    sink.Log(Tags{}, nullptr);
    EXPECT_EQ(LogFolder::read(sink.defaultFileWriter().FullFilePath()).rfind("[01-26-07]null\n", 0), 0u);
}

namespace {
struct RotationCase {
    int oldFiles;
    int remaining;
};

void PrintTo(const RotationCase& c, std::ostream* out) { *out << c.oldFiles << " old files"; }

class GeneralLogRotation : public testing::TestWithParam<RotationCase> {};
}  // namespace

TEST_P(GeneralLogRotation, KeepsTenFilesWithTheNewOne) {
    ConsoleRecorder console;
    PinnedClock clock;
    LogFolder folder;
    makeOldLogs(folder, GetParam().oldFiles);
    DefaultFileWriter writer(folder.path.string());
    std::vector<std::string> names = folder.fileNames();
    EXPECT_EQ(int(names.size()), GetParam().remaining);
    EXPECT_NE(std::find(names.begin(), names.end(), "GENERAL_18-12-2025-01-26-07.log"), names.end());
    // The oldest go first.
    int removed = GetParam().oldFiles + 1 - GetParam().remaining;
    for (int i = 0; i < GetParam().oldFiles; ++i) {
        std::string old = "GENERAL_01-01-2020-00-00-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".log";
        EXPECT_EQ(std::find(names.begin(), names.end(), old) != names.end(), i >= removed) << old;
    }
}

INSTANTIATE_TEST_SUITE_P(FileLogger, GeneralLogRotation,
                         testing::Values(RotationCase{11, 10}, RotationCase{10, 10}, RotationCase{9, 10},
                                         RotationCase{3, 4}, RotationCase{0, 1}, RotationCase{25, 10}));

TEST(FileLogger, RotationLeavesOtherFilesAlone) {
    ConsoleRecorder console;
    LogFolder folder;
    makeOldLogs(folder, 12);
    std::ofstream(folder.path / "settings.sav") << "keep";
    std::ofstream(folder.path / "NETWORK_01-01-2020-00-00-00.log") << "keep";
    DefaultFileWriter writer(folder.path.string());
    // Of the 12 old general logs 9 stay beside the new one, which makes 10; the two other files
    // bring it to 12. Had the network log been counted as a general one, the sum would differ.
    EXPECT_EQ(folder.fileNames().size(), 12u);
    EXPECT_TRUE(fs::exists(folder.path / "settings.sav"));
    EXPECT_TRUE(fs::exists(folder.path / "NETWORK_01-01-2020-00-00-00.log"));
}

TEST(FileLogger, ASecondStartInTheSameSecondWritesANumberedFile) {
    ConsoleRecorder console;
    PinnedClock clock;
    LogFolder folder;
    DefaultFileWriter first(folder.path.string());
    DefaultFileWriter second(folder.path.string());
    DefaultFileWriter third(folder.path.string());
    EXPECT_EQ(fs::path(first.FullFilePath()).filename(), "GENERAL_18-12-2025-01-26-07.log");
    EXPECT_EQ(fs::path(second.FullFilePath()).filename(), "GENERAL_18-12-2025-01-26-07_1.log");
    EXPECT_EQ(fs::path(third.FullFilePath()).filename(), "GENERAL_18-12-2025-01-26-07_2.log");
}

TEST(FileLogger, GivesUpWhenAllElevenNamesOfTheSecondAreTaken) {
    ConsoleRecorder console;
    PinnedClock clock;
    LogFolder folder;
    // The unnamed stream creates an empty file and closes it at once. With the ten numbered ones
    // below, the plain name and the suffixes _1 to _10 are all taken.
    std::ofstream(folder.path / "GENERAL_18-12-2025-01-26-07.log");
    for (int i = 1; i <= 10; ++i) std::ofstream(folder.path / ("GENERAL_18-12-2025-01-26-07_" + std::to_string(i) + ".log"));
    auto names = folder.fileNames();
    // The count guard is off for this writer, so that nothing is pruned first.
    struct Full : public LogFileWriter {
        // The folder is stored before CreateFile() runs in the body, since that call asks
        // FolderPath() for it.
        explicit Full(std::string f) : LogFileWriter("GENERAL"), folder(std::move(f)) { CreateFile(); }
        std::optional<std::set<std::string>> HandledTags() const override { return std::set<std::string>{}; }
        bool GuardFileCount() const override { return false; }
        int MaxFileCount() const override { return 10; }
        std::string FolderPath() const override { return folder; }
        std::string folder;
    } writer(folder.path.string());
    EXPECT_FALSE(writer.IsUsable());
    EXPECT_EQ(console.count(LogType::Warning, "Failed to find available file name (GENERAL)"), 1);
    // The listing is the same as before: no twelfth name was made up and no file removed.
    EXPECT_EQ(folder.fileNames(), names);
}

TEST(FileLogger, AnUnwritableFolderWarnsOnceAndLoggingGoesOn) {
    ConsoleRecorder console;
    LogFolder folder;
    // A plain file in the path makes creating the folder below it fail for any user, whereas
    // missing write permission would not stop root.
    std::ofstream(folder.path / "blocker") << "a file where the folder should be";
    DefaultFileWriter writer((folder.path / "blocker" / "logs").string());
    EXPECT_FALSE(writer.IsUsable());
    EXPECT_EQ(console.texts(LogType::Warning), std::vector<std::string>{"Error during file creation (GENERAL)"});
    writer.Write(Tags{}, "goes nowhere");
    // The write to the unusable writer adds no second line to the console.
    EXPECT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"blocker"});
}

TEST(FileLogger, ABlankFolderOrNameIsRefusedWithAWarning) {
    ConsoleRecorder console;
    // A folder name of spaces is treated like an empty one.
    NetWriter writer("  ");
    EXPECT_FALSE(writer.IsUsable());
    EXPECT_EQ(console.count(LogType::Warning, "BaseFileName or FolderPath is null or empty (NETWORK)"), 1);
}

TEST(FileLogger, WritingBeforeCreatingTheFileIsReported) {
    ConsoleRecorder console;
    UntaggedWriter writer;
    writer.Write(Tags{}, "x");
    EXPECT_EQ(console.count(LogType::Error, "CreateFile should be called before Write (UNTAGGED)"), 1);
}

TEST(FileLogger, AFailedWriteSilencesTheWriterForTheRestOfTheRun) {
    // The size limit holds for the whole process: keep the process-wide logger's own
    // file out of it.
    auto sinks = OSKLogger::Instance().Loggers();
    // The logger's own file sink is looked up among the shared pointers, because RemoveLogger
    // takes one. The list in sinks is a copy and still holds it after the removal.
    std::shared_ptr<AbstractLogger> processFiles;
    for (auto& s : sinks)
        if (s.get() == OSKLogger::Instance().FileLogger()) processFiles = s;
    OSKLogger::RemoveLogger(processFiles);
    ConsoleRecorder console;
    LogFolder folder;
    DefaultFileWriter writer(folder.path.string());
    writer.Write(Tags{}, "first");
    auto size = fs::file_size(writer.FullFilePath());
    // Past the file size limit a write fails with "File too large" instead of a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    // Leaves room for 16 more bytes, so the 4096 letters below cannot fit. Lowering the soft limit
    // alone allows it to be raised again afterwards.
    limit.rlim_cur = size + 16;
    setrlimit(RLIMIT_FSIZE, &limit);
    writer.Write(Tags{}, std::string(4096, 'z'));
    writer.Write(Tags{}, "after");
    // The limit is put back before anything is checked, as a failing ASSERT leaves the test at
    // once and would otherwise keep the limit for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(writer.IsUsable());
    auto warnings = console.texts(LogType::Warning);
    // One warning for two writes: the second found the writer already silenced and did not report
    // again.
    ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
    EXPECT_EQ(warnings[0].rfind("Error during file writing (GENERAL) - File too large - zzz", 0), 0u) << warnings[0];
    EXPECT_EQ(LogFolder::read(writer.FullFilePath()).find("after"), std::string::npos);
    // Taking all sinks out and adding them again restores their old order; adding the removed one
    // alone would not put it back in its place.
    for (auto& s : sinks) OSKLogger::RemoveLogger(s);
    for (auto& s : sinks) OSKLogger::RegisterLogger(s);
}

TEST(FileLogger, AMessageGoesToTheGeneralFileAndOnceToEachMatchingWriter) {
    ConsoleRecorder console;
    LogFolder folder;
    FileLogger sink = sinkIn(folder);
    ASSERT_TRUE(sink.RegisterWriter<NetWriter>(&folder.path, [](const fs::path& p) { return new NetWriter(p.string()); }));
    sink.Log(Tags{"NET", "HTTP"}, "both tags");
    sink.Log(Tags{"OTHER"}, "general only");
    // The network writer is built inside the sink, so its file is found by the start of its name.
    fs::path network;
    for (auto& name : folder.fileNames())
        if (name.rfind("NETWORK_", 0) == 0) network = folder.path / name;
    ASSERT_FALSE(network.empty());
    std::string net = LogFolder::read(network);
    // Written once for each matching tag, the message would give 6 brackets instead of 3.
    EXPECT_EQ(std::count(net.begin(), net.end(), '['), 3);  // time, NET, HTTP: one entry
    EXPECT_EQ(net.find("general only"), std::string::npos);
    std::string general = LogFolder::read(sink.defaultFileWriter().FullFilePath());
    EXPECT_NE(general.find("[NET][HTTP] both tags"), std::string::npos);
    EXPECT_NE(general.find("[OTHER] general only"), std::string::npos);
}

TEST(FileLogger, RefusesASecondWriterOfTheSameKind) {
    ConsoleRecorder console;
    LogFolder folder;
    FileLogger sink = sinkIn(folder);
    auto make = [](const fs::path& p) { return new NetWriter(p.string()); };
    // The derived kind goes in first, so that the refusal of its base below shows that kinds are
    // compared through inheritance and not by exact type.
    EXPECT_TRUE(sink.RegisterWriter<DerivedNetWriter>(&folder.path, [](const fs::path& p) { return new DerivedNetWriter(p.string()); }));
    // A derived writer counts as one of its base kind.
    EXPECT_FALSE(sink.RegisterWriter<NetWriter>(&folder.path, make));
    EXPECT_FALSE(sink.RegisterWriter<DerivedNetWriter>(&folder.path, [](const fs::path& p) { return new DerivedNetWriter(p.string()); }));
    EXPECT_TRUE(console.lines().empty());
    // Removing by the base kind takes out the derived writer, the one registered here. The second
    // call finds nothing, and after that the kind is free again.
    EXPECT_TRUE(sink.RemoveWriter<NetWriter>());
    EXPECT_FALSE(sink.RemoveWriter<NetWriter>());
    EXPECT_TRUE(sink.RegisterWriter<NetWriter>(&folder.path, make));
}

TEST(FileLogger, RefusesTheDefaultWriterAndWritersWithoutTags) {
    ConsoleRecorder console;
    LogFolder folder;
    FileLogger sink = sinkIn(folder);
    EXPECT_FALSE(sink.RegisterWriter<DefaultFileWriter>(&folder.path, [](const fs::path& p) { return new DefaultFileWriter(p.string()); }));
    EXPECT_EQ(console.count(LogType::Error, "DefaultFileWriter cannot be registered"), 1);
    // No folder and no factory are given: the writer is built by default and refused for its
    // missing tag set.
    EXPECT_FALSE(sink.RegisterWriter<UntaggedWriter>());
    EXPECT_EQ(console.count(LogType::Warning, "Custom file writers must have non null HandledTags"), 1);
    EXPECT_FALSE(sink.RemoveWriter<DefaultFileWriter>());
    // The factory takes the path by reference, so without a path there is nothing to call it with;
    // the registration must fail instead.
    fs::path* missing = nullptr;
    EXPECT_FALSE(sink.RegisterWriter<NetWriter>(missing, [](const fs::path& p) { return new NetWriter(p.string()); }));
}

TEST(FileLogger, QuittingTheApplicationClosesTheFiles) {
    TestWorld test;
    LogFolder folder;
    FileLogger sink = sinkIn(folder);
    sink.Log(Tags{}, "before");
    test.world.quit();
    EXPECT_TRUE(sink.defaultFileWriter().IsDisposed());
    // Logging after the quit must be harmless: the message is dropped, and the closed file keeps
    // what was written before.
    sink.Log(Tags{}, "after");
    std::string text = LogFolder::read(sink.defaultFileWriter().FullFilePath());
    EXPECT_NE(text.find("before"), std::string::npos);
    EXPECT_EQ(text.find("after"), std::string::npos);
}

TEST(FileLogger, AWriterGoneBeforeTheQuitIsNotTouched) {
    TestWorld test;
    LogFolder folder;
    { DefaultFileWriter shortLived(folder.path.string()); }
    // The writer was destroyed at the end of its block. If the quit still reached it, it would
    // touch a dead object, so the test passes by getting past this call.
    test.world.quit();
    SUCCEED();
}
