/*
 * Runs StandaloneSaveFileIO against real files below a TestWorld's data directory. The write tests
 * call waitForWrites before they look at the files or at the final counts of FileWriteCompelte,
 * because a write may still be pending when WriteFile returns. The last test puts the layer under
 * a SaveFile instead and relies on its destruction to finish the writing before a second SaveFile
 * reads the result.
 */
#include "framework/Data/IO/StandaloneSaveFileIO.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "framework/Data/IO/FileAccess.h"
#include "framework/Data/IO/SaveFile.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Data::IO;
using engine::LogType;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class StandaloneSaveFileIOTest : public ::testing::Test {
protected:
    TestWorld t;
    fs::path documents = t.dataDir / "Documents";
    Crypto crypto;

    // Atomic, so the counts stay right even if the event is raised on another thread than the
    // test's.
    struct Outcome {
        std::atomic<int> done{0}, failed{0};
    };
    // The handler keeps a reference to `outcome`, so `outcome` must outlive the layer. The tests
    // declare it first, and locals are destroyed in reverse order.
    std::unique_ptr<StandaloneSaveFileIO> layer(Outcome& outcome) {
        auto io = std::make_unique<StandaloneSaveFileIO>(documents, 1ms);
        io->FileWriteCompelte.add([&outcome](bool ok) { ++(ok ? outcome.done : outcome.failed); });
        return io;
    }
};

}  // namespace

TEST_F(StandaloneSaveFileIOTest, WritesUnderTheDocumentsFolderInTheSaveFolder) {
    Outcome outcome;
    auto io = layer(outcome);
    io->WriteFile("OSK", "settings", "{\"a\":1}", true);
    io->waitForWrites();
    fs::path path = documents / "OSK" / "settings.sav";
    EXPECT_EQ(io->pathOf("OSK", "settings"), path);
    // A single decryption must give back the text, so the layer encrypts exactly once on the way
    // to the disk.
    EXPECT_EQ(crypto.Decrypt(*FileAccess::readAll(path)), "{\"a\":1}");
    EXPECT_EQ(outcome.done, 1);
    EXPECT_TRUE(io->SaveFileExists("OSK", "settings"));
    EXPECT_EQ(io->ReadFile("OSK", "settings", true), "{\"a\":1}");
    EXPECT_EQ(t.console.count(LogType::Log, "Writing to " + path.string()), 1);
}

TEST_F(StandaloneSaveFileIOTest, WritesFinishInTheOrderTheyWereAskedFor) {
    Outcome outcome;
    auto io = layer(outcome);
    // Twenty writes go to one file without a wait between them. The file must end with n = 19, and
    // 20 completions show that queued writes are not merged into one event.
    for (int i = 0; i < 20; ++i) io->WriteFile("OSK", "settings", "{\"n\":" + std::to_string(i) + "}", true);
    io->waitForWrites();
    EXPECT_EQ(outcome.done, 20);
    EXPECT_EQ(io->ReadFile("OSK", "settings", true), "{\"n\":19}");
}

TEST_F(StandaloneSaveFileIOTest, AFolderThatCannotBeMadeFailsAtOnce) {
    // The temporary stream closes at the end of this statement, so a plain file already holds the
    // folder's name when the layer tries to create OSK below it.
    std::ofstream(t.dataDir / "Documents") << "a file, not a folder";
    Outcome outcome;
    auto io = layer(outcome);
    io->WriteFile("OSK", "settings", "{}", true);
    // Checked before waitForWrites: the failure has to be reported by the time WriteFile returns.
    EXPECT_EQ(outcome.failed, 1);
    io->waitForWrites();
    EXPECT_EQ(outcome.done, 0);
}

TEST_F(StandaloneSaveFileIOTest, AFileThatCannotBeWrittenIsTriedFiveTimes) {
    // A directory that is not empty takes the place of the file, so it can neither be opened for
    // writing nor be replaced by a file.
    fs::create_directories(documents / "OSK" / "settings.sav" / "blocker");
    Outcome outcome;
    auto io = layer(outcome);
    io->WriteFile("OSK", "settings", "{}", true);
    io->waitForWrites();
    // The event reports the failure once for the whole series of tries, not once per try.
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.done, 0);
    EXPECT_EQ(StandaloneSaveFileIO::MAX_RETRIES, 5);
}

TEST_F(StandaloneSaveFileIOTest, ReadsTextsEncryptedTwiceAndRefusesOthers) {
    Outcome outcome;
    auto io = layer(outcome);
    fs::create_directories(documents / "OSK");
    // After one decryption this is still ciphertext, so the read has to decrypt again before it
    // reaches the JSON.
    std::ofstream(documents / "OSK" / "twice.sav") << crypto.Encrypt(crypto.Encrypt("{\"x\":2}"));
    EXPECT_EQ(io->ReadFile("OSK", "twice", true), "{\"x\":2}");
    std::ofstream(documents / "OSK" / "bad.sav") << crypto.Encrypt("no json here");
    try {
        io->ReadFile("OSK", "bad", true);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cpuld not parse data");
    }
}

TEST_F(StandaloneSaveFileIOTest, CanStandInForTheFileStoreOfASaveFile) {
    {
        SaveFile::Layers layers;
        layers.push_back(std::make_unique<StandaloneSaveFileIO>(documents, 1ms));
        SaveFile file(std::move(layers), "OSK", "profile", false, nlohmann::json{{"LEVEL", 1}});
        file["LEVEL"] = 4;
        file.Flush();
    }  // the layer finishes its writes as it goes
    SaveFile::Layers layers;
    layers.push_back(std::make_unique<StandaloneSaveFileIO>(documents, 1ms));
    // Opened without defaults, so the 4 can only come from the disk; the first file's own default
    // was 1.
    SaveFile again(std::move(layers), "OSK", "profile", false);
    EXPECT_FALSE(again.IsNewSaveFile());
    EXPECT_EQ(again["LEVEL"].asInt(), 4);
}
