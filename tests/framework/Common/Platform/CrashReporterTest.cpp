/*
 * Checks the crash reports and the key-value metadata that goes into them. The metadata is static
 * and has a second, bounded copy for use in a signal handler, which the tests compare with the
 * full text. The fatal cases run in a child process that installs the reporter and dies, after
 * which the parent reads the report from the shared folder. The last test checks how old reports
 * are pruned.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/Common/Platform/CrashReportMetadata.h"
#include "framework/Common/Platform/CrashReporter.h"
#include "tests/framework/Common/Logging/LogFolder.h"
#include "tests/support/ConsoleRecorder.h"

using namespace OskUtils::Common::Platform;
using LoggingTest::LogFolder;
namespace fs = std::filesystem;

namespace {
std::vector<fs::path> reportsIn(const fs::path& folder) {
    std::vector<fs::path> reports;
    for (auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("CRASH_", 0) == 0) reports.push_back(entry.path());
    return reports;
}

class FatalSignal : public testing::TestWithParam<int> {};
}  // namespace

TEST(CrashReportMetadata, KeepsTheLastValueOfEachKeyAndLogsEveryChange) {
    ConsoleRecorder console;
    CrashReportMetadata::Set("TEST_SCENE", "Interface");
    CrashReportMetadata::Set("TEST_SCENE", "VideoPlayer");
    EXPECT_EQ(CrashReportMetadata::Get("TEST_SCENE"), "VideoPlayer");
    EXPECT_NE(CrashReportMetadata::Text().find("TEST_SCENE=VideoPlayer\n"), std::string::npos);
    EXPECT_EQ(std::string(CrashReportMetadata::SignalSafeText()), CrashReportMetadata::Text());
    EXPECT_EQ(console.count(engine::LogType::Log, "[CRASH_REPORT] Crash report metadata TEST_SCENE=Interface"), 1);
    EXPECT_EQ(console.count(engine::LogType::Log, "[CRASH_REPORT] Crash report metadata TEST_SCENE=VideoPlayer"), 1);
    // The metadata is shared by the whole process, so a key left behind would reach later tests.
    CrashReportMetadata::Remove("TEST_SCENE");
    EXPECT_EQ(CrashReportMetadata::Get("TEST_SCENE"), std::nullopt);
    EXPECT_EQ(CrashReportMetadata::Text().find("TEST_SCENE"), std::string::npos);
}

TEST(CrashReportMetadata, CutsTheSignalSafeCopyAtItsCapacity) {
    ConsoleRecorder console;
    CrashReportMetadata::Set("TEST_HUGE", std::string(CrashReportMetadata::SIGNAL_SAFE_CAPACITY * 2, 'x'));
    // One byte of the buffer goes to the terminating null, so a value of twice the capacity leaves
    // capacity - 1 characters.
    EXPECT_EQ(std::string(CrashReportMetadata::SignalSafeText()).size(), CrashReportMetadata::SIGNAL_SAFE_CAPACITY - 1);
    CrashReportMetadata::Remove("TEST_HUGE");
    // Once the long value is gone the text fits again, and the copy must match it in full.
    EXPECT_EQ(std::string(CrashReportMetadata::SignalSafeText()), CrashReportMetadata::Text());
}

TEST_P(FatalSignal, WritesTheSignalTheMetadataAndTheStackIntoACrashReport) {
    // The fast style forks and runs the statement directly, so the child writes into the folder
    // made above. The threadsafe style would rerun the test in the child, with a LogFolder of its
    // own.
    GTEST_FLAG_SET(death_test_style, "fast");
    ConsoleRecorder console;
    LogFolder folder;
    int sig = GetParam();
    // The process must still die of the same signal, so a handler that writes the report and then
    // exits normally fails here. The metadata is set in the child and leaves the parent's copy
    // untouched.
    EXPECT_EXIT(
        {
            CrashReporter reporter(folder.path);
            reporter.initialize();
            CrashReportMetadata::Set("LOADED_SCENE", "Interface");
            std::raise(sig);
        },
        testing::KilledBySignal(sig), "");
    auto reports = reportsIn(folder.path);
    ASSERT_EQ(reports.size(), 1u);
    std::string report = LogFolder::read(reports[0]);
    // sigabbrev_np leaves out the "SIG", so SIGSEGV is looked up as "SEGV" and expected as
    // "signal: SIGSEGV (11)" on Linux.
    EXPECT_NE(report.find("signal: " + std::string(sigabbrev_np(sig) ? "SIG" + std::string(sigabbrev_np(sig)) : "") +
                          " (" + std::to_string(sig) + ")"),
              std::string::npos)
        << report;
    // The leading newline makes the entry start a line of its own.
    EXPECT_NE(report.find("\nLOADED_SCENE=Interface\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\nVERSION="), std::string::npos) << report;
    EXPECT_NE(report.find("\nstack:\n"), std::string::npos) << report;
}

// The abbreviation becomes the end of the test's name, such as "SEGV".
INSTANTIATE_TEST_SUITE_P(CrashReporter, FatalSignal, testing::Values(SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

namespace {
// A real fault, which the undefined-behaviour sanitizer must not turn into its own abort.
// The pointer itself is volatile, so the compiler cannot see that it is null and drop the write.
__attribute__((no_sanitize("undefined"), noinline)) void writeThroughNull() {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}
}  // namespace

TEST(CrashReporter, AGenuineFaultIsReported) {
    GTEST_FLAG_SET(death_test_style, "fast");
    ConsoleRecorder console;
    LogFolder folder;
    EXPECT_EXIT(
        {
            CrashReporter reporter(folder.path);
            reporter.initialize();
            writeThroughNull();
        },
        testing::KilledBySignal(SIGSEGV), "");
    auto reports = reportsIn(folder.path);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(LogFolder::read(reports[0]).find("signal: SIGSEGV"), std::string::npos);
}

TEST(CrashReporter, KeepsTheNewestTenReports) {
    ConsoleRecorder console;
    LogFolder folder;
    // An hour back leaves room for twelve files one minute apart, all older than now.
    auto base = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (int i = 0; i < 12; ++i) {
        fs::path old = folder.path / ("CRASH_01-01-2020-00-00-" + std::to_string(10 + i) + ".log");
        // The temporary stream closes at the end of this statement, so its write cannot disturb
        // the time set next.
        std::ofstream(old) << "old";
        fs::last_write_time(old, base + std::chrono::minutes(i));
    }
    CrashReporter reporter(folder.path);
    reporter.initialize();
    auto reports = reportsIn(folder.path);
    EXPECT_EQ(reports.size(), 9u);  // room for the next one
    // Names run from 10 to 21, oldest first. Keeping nine of twelve removes 10, 11 and 12, so 21,
    // the newest, stays.
    EXPECT_FALSE(fs::exists(folder.path / "CRASH_01-01-2020-00-00-10.log"));
    EXPECT_TRUE(fs::exists(folder.path / "CRASH_01-01-2020-00-00-21.log"));
    EXPECT_EQ(CrashReporter::ReportPath().parent_path(), folder.path);
    EXPECT_FALSE(fs::exists(CrashReporter::ReportPath()));  // written only when the process dies
}
