/*
 * Exercises stored preferences against a real SQLite file in the data folder: typed reads and
 * writes, survival of a killed process, stored text that does not parse, and a database locked by
 * someone else. While the lock holds, changes are kept back and reads already see them; they reach
 * the file once the lock goes or at close. The tests make a TestWorld first, whose console counts
 * the messages, and DatabaseLock plays the other program.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <thread>

#include "engine/Platform/Application.h"
#include "engine/Platform/Preferences.h"
#include "tests/support/DatabaseLock.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(Preferences, ValuesKeepTheirTypes) {
    TestWorld t;
    Preferences::setInt("level", 3);
    Preferences::setFloat("volume", 0.25f);
    Preferences::setString("name", "Ană");
    EXPECT_EQ(Preferences::getInt("level"), 3);
    EXPECT_FLOAT_EQ(Preferences::getFloat("volume"), 0.25f);
    EXPECT_EQ(Preferences::getString("name"), "Ană");
    EXPECT_EQ(Preferences::getInt("volume", -1), -1) << "a float is not an int";
    EXPECT_TRUE(Preferences::hasKey("name"));
    Preferences::deleteKey("name");
    EXPECT_FALSE(Preferences::hasKey("name"));
    EXPECT_EQ(Preferences::getString("name", "none"), "none");
}

TEST(Preferences, AWriteJustBeforeAKillIsReadBackAfterARestart) {
    TestWorld t;
    // An open SQLite connection must not be carried across a fork, so it is closed first and the
    // child opens its own.
    Preferences::close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences::setString("last", "written before the kill");
        // SIGKILL can't be caught, so no destructor or exit handler runs in the child: the value
        // survives only if setString had already handed it to the file.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    Preferences::close();
    EXPECT_EQ(Preferences::getString("last"), "written before the kill");
}

namespace {
std::filesystem::path preferencesFile() { return Application::persistentDataPath() / "preferences.db"; }

double secondsFor(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What another program or a damaged file may leave as a whole number.
void storeRawInt(const std::string& key, const std::string& value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(preferencesFile().c_str(), &db), SQLITE_OK);
    // The value goes in as text under kind 0, the kind getInt reads here, so that the file can
    // hold what setInt would never write.
    std::string sql = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('" + key + "', 0, '" + value + "')";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

bool within(double seconds, const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Asked once more after the deadline, so a condition met during the last sleep still counts.
    return done();
}
}  // namespace

TEST(Preferences, AStoredWholeNumberThatDoesNotParseGivesTheDefaultAndAWarning) {
    struct Case {
        const char* stored;
        int read;
        bool warned;
    };
    // 99999999999 does not fit an int, 12abc has text after its digits, and an empty value or a
    // leading space is refused too: each gives the default 5 and one warning. 42 and -7 differ
    // from both the default and the 1 written first, so a right answer can't come from either.
    for (Case c : {Case{"42", 42, false}, Case{"-7", -7, false}, Case{"99999999999", 5, true}, Case{"12abc", 5, true},
                   Case{"", 5, true}, Case{" 3", 5, true}}) {
        TestWorld t;
        Preferences::setInt("level", 1);  // the table exists
        storeRawInt("level", c.stored);
        EXPECT_EQ(Preferences::getInt("level", 5), c.read) << '"' << c.stored << '"';
        EXPECT_EQ(t.console.count(LogType::Warning, "the value of 'level' is not a whole number"), c.warned ? 1 : 0)
            << '"' << c.stored << '"';
    }
}

// Another program holding the database must not hold up a frame, nor lose what was written.
// A lock on reads as well can only be taken while this process has the file closed.
TEST(Preferences, ALockedDatabaseNeitherStallsNorLosesWrites) {
    for (DatabaseLock::Mode mode : {DatabaseLock::Mode::Writes, DatabaseLock::Mode::ReadsAndWrites}) {
        TestWorld t;
        Preferences::setString("before", "kept");
        if (mode == DatabaseLock::Mode::ReadsAndWrites) Preferences::close();
        DatabaseLock other(preferencesFile(), mode);
        ASSERT_TRUE(other.holds());
        // These are 25 calls in all, so even a wait of 50 ms in each would come to 1.25 seconds
        // and fail the limit below.
        double spent = secondsFor([] {
            for (int i = 0; i < 10; ++i) {
                Preferences::setInt("level", i);
                EXPECT_EQ(Preferences::getInt("level"), i) << "a kept write reads back";
            }
            Preferences::setString("name", "Ană");
            Preferences::deleteKey("before");
            EXPECT_FALSE(Preferences::hasKey("before"));
            EXPECT_EQ(Preferences::getString("name"), "Ană");
            // No kept change can answer for a key that was never written, and this read must
            // return without waiting as well.
            Preferences::getString("unknown");
        });
        EXPECT_LT(spent, 1.0) << "a frame stalled behind the lock";
        EXPECT_EQ(t.console.count(LogType::Warning, "is locked by another program"), 1) << "once, not per operation";
        other.release();
        // Preferences is not called while this waits, so the kept changes have to reach the file
        // without another call to push them.
        ASSERT_TRUE(within(20, [&] { return t.console.count(LogType::Log, "is free again") > 0; }));
        EXPECT_EQ(DatabaseLock::read(preferencesFile(), "name"), "Ană");
        // Ten values were kept for the same key; the last one, 9, is what must end up in the file.
        EXPECT_EQ(DatabaseLock::read(preferencesFile(), "level"), "9");
        EXPECT_EQ(DatabaseLock::read(preferencesFile(), "before"), "");
        EXPECT_EQ(t.console.count(LogType::Log, "is free again"), 1);
        EXPECT_EQ(t.console.count(LogType::Error), 0);
        Preferences::close();
        // After the close this read can't be served from a kept change, so the 9 comes from the
        // file.
        EXPECT_EQ(Preferences::getInt("level"), 9);
    }
}

TEST(Preferences, ChangesKeptWhileLockedAreWrittenWhenTheDatabaseCloses) {
    TestWorld t;
    Preferences::setInt("level", 1);
    // Held by pointer so that the lock can be let go before the close below.
    auto other = std::make_unique<DatabaseLock>(preferencesFile(), DatabaseLock::Mode::Writes);
    Preferences::setInt("level", 2);
    // The order of kept changes matters: deleteAll must remove level, both the stored 1 and the
    // kept 2, but not stars, which is set after it.
    Preferences::deleteAll();
    Preferences::setInt("stars", 5);
    EXPECT_FALSE(Preferences::hasKey("level"));
    other.reset();
    Preferences::close();
    EXPECT_EQ(DatabaseLock::read(preferencesFile(), "stars"), "5");
    EXPECT_EQ(DatabaseLock::read(preferencesFile(), "level"), "");
}

TEST(Preferences, ChangesThatCouldNeverBeWrittenAreReportedWhenTheDatabaseCloses) {
    TestWorld t;
    Preferences::setInt("level", 1);
    DatabaseLock other(preferencesFile(), DatabaseLock::Mode::Writes);
    Preferences::setInt("level", 2);
    Preferences::close();
    // The lock is still held at the close. The 1 was written before the lock and is not counted;
    // the change to 2 is the one that is lost.
    EXPECT_EQ(t.console.count(LogType::Error, "1 kept change(s) could not be written to " + preferencesFile().string()), 1);
}
