/*
 * Tests the writer that reads back what it wrote and, when the check fails, tries again on later
 * frames. WriteFile makes the first attempt at once; stepping the world drives the retries, and
 * pendingWrites shows what is still waiting. Most tests swap in an in-memory store that can spoil
 * a chosen number of writes, so attempts can be counted exactly. The others use the real file
 * system.
 */
#include "framework/Data/IO/RedundantFileWriter.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/Core/World.h"
#include "engine/Scene/SceneManager.h"
#include "framework/Data/IO/Crypto.h"
#include "framework/Data/IO/FileAccess.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Data::IO;
using engine::LogType;

namespace {

// A store that spoils the next `spoil` writes: it keeps an altered text.
class FlakyStore : public IFileStore {
public:
    // Number of coming writes to spoil. It counts down with each write and may go below zero,
    // which spoils nothing.
    int spoil = 0;
    int writes = 0;
    std::map<std::string, std::string> files;

    bool write(const std::string& path, const std::string& contents) override {
        ++writes;
        // The write reports success even when the text was altered, so the fault shows only when
        // the file is read back.
        files[path] = spoil-- > 0 ? contents + "~" : contents;
        return true;
    }
    std::optional<std::string> read(const std::string& path) override {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

class RedundantFileWriterTest : public ::testing::Test {
protected:
    TestWorld t;
    std::shared_ptr<FlakyStore> store = std::make_shared<FlakyStore>();

    // Sets the fake store on every call. Tests that need real files call getInstance() directly
    // instead.
    RedundantFileWriter& writer() {
        RedundantFileWriter& w = RedundantFileWriter::getInstance();
        w.useFileStore(store);
        return w;
    }
    std::vector<std::string> retryWarnings() const { return t.console.texts(LogType::Warning); }
};

}  // namespace

TEST_F(RedundantFileWriterTest, WritesAndVerifiesARealFile) {
    std::string path = (t.dataDir / "scores.json").string();
    // The flags ask for a JSON check and for encryption, in that order, and the final 0 is the
    // retry count to start from.
    RedundantFileWriter::getInstance().WriteFile(path, "{\"stars\":3}", true, false, 0);
    EXPECT_EQ(FileAccess::readAll(path), "{\"stars\":3}");
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
    EXPECT_TRUE(RedundantFileWriter::getInstance().pendingWrites().empty());
}

TEST_F(RedundantFileWriterTest, AnEncryptedWriteHoldsTheCipherText) {
    std::string path = (t.dataDir / "scores.sav").string();
    RedundantFileWriter::getInstance().WriteFile(path, "{\"stars\":3}", true, true, 0);
    EXPECT_EQ(Crypto().Decrypt(*FileAccess::readAll(path)), "{\"stars\":3}");
}

TEST_F(RedundantFileWriterTest, AReadBackThatDiffersEveryTimeGivesFiveAttemptsThenAnError) {
    // More than the writer will ever attempt, so no attempt succeeds.
    store->spoil = 100;
    writer().WriteFile("/virtual/a.sav", "{}", false, false, 0);
    t.step(10);
    // One immediate attempt and four retries. The first four failures each log a warning, with
    // counts 0 to 3, and the fifth logs the error and drops the write.
    EXPECT_EQ(store->writes, 5);
    std::vector<std::string> expected;
    for (int retry = 0; retry <= 3; ++retry)
        expected.push_back("Write to: /virtual/a.sav failed temporaraly, will retry next frame.(retry count: " +
                           std::to_string(retry) + ")");
    EXPECT_EQ(retryWarnings(), expected);
    EXPECT_EQ(t.console.texts(LogType::Error), std::vector<std::string>{"Write to: /virtual/a.sav failed permenantly!"});
    EXPECT_TRUE(writer().pendingWrites().empty());
}

TEST_F(RedundantFileWriterTest, RetriesOnceAFrame) {
    store->spoil = 100;
    writer().WriteFile("/virtual/a.sav", "{}", false, false, 0);
    EXPECT_EQ(store->writes, 1);
    for (int frame = 1; frame <= 4; ++frame) {
        t.step();
        // The first write happened inside WriteFile, so after frame 4 there are five.
        EXPECT_EQ(store->writes, 1 + frame);
    }
}

TEST_F(RedundantFileWriterTest, ARetryThatSucceedsEndsTheRetries) {
    store->spoil = 2;
    writer().WriteFile("/virtual/a.sav", "{\"a\":1}", true, false, 0);
    t.step(5);
    // Writes one and two are spoiled and the third is good. The remaining frames add nothing,
    // which shows that the retry has ended.
    EXPECT_EQ(store->writes, 3);
    EXPECT_EQ(t.console.count(LogType::Warning), 2);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    EXPECT_EQ(store->files["/virtual/a.sav"], "{\"a\":1}");
}

TEST_F(RedundantFileWriterTest, AnEncryptedRetryIsEncryptedOnceLikeTheFirstAttempt) {
    store->spoil = 1;
    writer().WriteFile("/virtual/a.sav", "{\"a\":1}", true, true, 0);
    t.step(3);
    EXPECT_EQ(store->writes, 2);
    // Had the retry encrypted the cipher text again, one decryption would give back cipher text
    // and not the JSON.
    EXPECT_EQ(Crypto().Decrypt(store->files["/virtual/a.sav"]), "{\"a\":1}");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(RedundantFileWriterTest, ANewWriteToThePathCancelsItsPendingRetry) {
    store->spoil = 1;
    writer().WriteFile("/virtual/a.sav", "old", false, false, 0);
    ASSERT_EQ(writer().pendingWrites().size(), 1u);
    writer().WriteFile("/virtual/a.sav", "new", false, false, 0);
    EXPECT_TRUE(writer().pendingWrites().empty());
    t.step(5);
    // The old text's write and the new one make two. A surviving retry would add a third and put
    // "old" back over "new".
    EXPECT_EQ(store->writes, 2);
    EXPECT_EQ(store->files["/virtual/a.sav"], "new");
}

TEST_F(RedundantFileWriterTest, RetriesOfOtherPathsGoOn) {
    store->spoil = 1;
    writer().WriteFile("/virtual/a.sav", "a", false, false, 0);
    writer().WriteFile("/virtual/b.sav", "b", false, false, 0);
    EXPECT_EQ(writer().pendingWrites().size(), 1u);
    t.step(2);
    EXPECT_EQ(store->files["/virtual/a.sav"], "a");
    // Two first attempts and one retry for the first path; the good write to the second path did
    // not cancel it.
    EXPECT_EQ(store->writes, 3);
}

TEST_F(RedundantFileWriterTest, TextThatShouldBeJsonAndIsNotFails) {
    writer().WriteFile("/virtual/a.sav", "not json", true, false, 0);
    t.step(10);
    // The store keeps this text unaltered, so it is the JSON check alone that fails all five
    // attempts.
    EXPECT_EQ(store->writes, 5);
    EXPECT_EQ(t.console.count(LogType::Error, "failed permenantly!"), 1);
}

TEST_F(RedundantFileWriterTest, AFolderThatCannotTakeTheFileFailsOnTheRealFileSystem) {
    // A directory already has the file's name, so the real write cannot succeed.
    std::filesystem::create_directories(t.dataDir / "taken.sav");
    RedundantFileWriter::getInstance().WriteFile((t.dataDir / "taken.sav").string(), "{}", false, false, 0);
    t.step(10);
    EXPECT_EQ(t.console.count(LogType::Warning, "failed temporaraly"), 4);
    EXPECT_EQ(t.console.count(LogType::Error, "failed permenantly!"), 1);
}

TEST_F(RedundantFileWriterTest, LivesOnItsOwnObjectThatSurvivesSceneChanges) {
    RedundantFileWriter& w = RedundantFileWriter::getInstance();
    EXPECT_EQ(w.gameObject().name(), "REDUNDANT_FILE_WRITER");
    EXPECT_EQ(&RedundantFileWriter::getInstance(), &w);
    t.step();
    t.loadSceneText(R"({"objects":[{"name":"Other"}]})");
    t.world.scenes().loadScene("Sample");
    t.step(2);
    EXPECT_EQ(&RedundantFileWriter::getInstance(), &w);
    // The object must still be found in the world: the pointer comparison alone does not show
    // that.
    EXPECT_NE(t.find("REDUNDANT_FILE_WRITER"), nullptr);
}
