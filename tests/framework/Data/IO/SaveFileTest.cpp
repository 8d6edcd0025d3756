/*
 * Tests a save file that keeps its JSON object encrypted in two places, a file in the data folder
 * and a preferences entry. Opening reads the file first, then the preferences, and falls back to
 * the defaults if neither is usable; Flush writes the content back. The fixture plants raw texts
 * in either store before opening and decrypts them afterwards, so it sees what is really stored
 * and not what SaveFile says. Constructing a second SaveFile stands for a restart. Many tests
 * compare exact log texts, so wording and order count.
 */
#include "framework/Data/IO/SaveFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/Platform/Preferences.h"
#include "framework/Data/IO/AndroidSaveFileIO.h"
#include "framework/Data/IO/Crypto.h"
#include "framework/Data/IO/FallbackSaveFileIO.h"
#include "framework/Data/IO/FileAccess.h"
#include "framework/Data/IO/UnreadableCopies.h"
#include "tests/framework/Common/Logging/RecordingSink.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Data::IO;
using engine::LogType;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Written compactly this is 24 bytes with the keys in alphabetical order, a size and an order that
// several expectations below rely on.
const json DEFAULTS = {{"LEVEL", 1}, {"NAME", "Ana"}};

class SaveFileTest : public ::testing::Test {
protected:
    // Declared before crypto, so the world exists when the cipher is built and is destroyed after
    // it.
    TestWorld t;
    Crypto crypto;  // the product's key

    fs::path filePath(const std::string& name = "profile") const { return AndroidSaveFileIO::pathOf(name); }
    // Stores the text exactly as given, without encryption, so that a test can plant garbage too.
    void writeFileStore(const std::string& stored, const std::string& name = "profile") {
        std::ofstream(filePath(name), std::ios::binary) << stored;
    }
    void writePreferencesStore(const std::string& stored, const std::string& name = "profile") {
        engine::Preferences::setString(name, stored);
    }
    std::string plainFileStore(const std::string& name = "profile") const {
        // The file must exist, as the optional is dereferenced unchecked.
        return crypto.Decrypt(*FileAccess::readAll(filePath(name)));
    }
    std::string plainPreferencesStore(const std::string& name = "profile") const {
        return crypto.Decrypt(engine::Preferences::getString(name));
    }
    std::unique_ptr<SaveFile> open(const std::string& name = "profile", bool forceNew = false) {
        return std::make_unique<SaveFile>("OSK", name, false, forceNew, DEFAULTS);
    }
};

}  // namespace

TEST_F(SaveFileTest, AFirstStartWritesTheDefaultsToBothStores) {
    auto file = open();
    EXPECT_TRUE(file->IsNewSaveFile());
    EXPECT_EQ(file->content(), DEFAULTS);
    EXPECT_EQ(json::parse(plainFileStore()), DEFAULTS);
    // Nothing was flushed by the test: opening alone has filled both stores.
    EXPECT_EQ(json::parse(plainPreferencesStore()), DEFAULTS);
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
    EXPECT_TRUE(file->FileWriteDone());
}

TEST_F(SaveFileTest, WhatWasFlushedComesBackAfterARestart) {
    {
        auto file = open();
        (*file)["VOLUME"] = 0.126f;
        (*file)["NAME"] = "Ștefan";
        (*file)["LEVEL"] = 7;
        (*file)["DONE"] = true;
        file->Flush();
    }
    auto again = open();
    EXPECT_FALSE(again->IsNewSaveFile());
    // An exact comparison is right here, since a float survives the way through JSON text without
    // loss.
    EXPECT_EQ((*again)["VOLUME"].asFloat(), 0.126f);
    EXPECT_EQ((*again)["NAME"].asString(), "Ștefan");
    EXPECT_EQ((*again)["LEVEL"].asInt(), 7);
    EXPECT_TRUE((*again)["DONE"].asBool());
}

TEST_F(SaveFileTest, TheStoredTextIsEncryptedBase64WithoutALineEnd) {
    auto file = open();
    std::string stored = *FileAccess::readAll(filePath());
    EXPECT_EQ(stored.find("Ana"), std::string::npos);
    EXPECT_NE(stored.back(), '\n');
    // Both stores hold the same cipher text, so either can replace the other.
    EXPECT_EQ(stored, engine::Preferences::getString("profile"));
    EXPECT_EQ(crypto.Decrypt(stored), "{\"LEVEL\":1,\"NAME\":\"Ana\"}");
}

TEST_F(SaveFileTest, ACorruptFileCopyFallsBackToThePreferencesAndIsRepairedOnTheNextFlush) {
    writeFileStore("garbage that is no stored text");
    writePreferencesStore(crypto.Encrypt("{\"LEVEL\":5}"));
    auto file = open();
    EXPECT_FALSE(file->IsNewSaveFile());
    // 5 comes from the preferences; the defaults would give 1.
    EXPECT_EQ((*file)["LEVEL"].asInt(), 5);
    EXPECT_EQ(t.console.texts(LogType::Warning),
              std::vector<std::string>{"Failed to read SaveFile profile using AndroidSaveFileIO (" + filePath().string() +
                                       "): The stored text is not Base64."});
    file->Flush();
    EXPECT_EQ(json::parse(plainFileStore())["LEVEL"], 5);
}

TEST_F(SaveFileTest, BothCopiesCorruptStartOverFromTheDefaultsAndKeepTheUnreadableCopiesBesideThem) {
    // This copy decrypts properly and fails only as JSON, while the preferences copy is one block
    // whose padding is wrong. So two different causes are covered.
    std::string fileCopy = crypto.Encrypt("not json");
    writeFileStore(fileCopy);
    writePreferencesStore("AAAAAAAAAAA=");
    auto file = open();
    EXPECT_TRUE(file->IsNewSaveFile());
    auto warnings = t.console.texts(LogType::Warning);
    // Two failed reads, the decision to start over, and one kept copy for each store.
    ASSERT_EQ(warnings.size(), 5u);
    EXPECT_EQ(warnings[0], "Failed to read SaveFile profile using AndroidSaveFileIO (" + filePath().string() +
                               "): it does not decrypt to JSON with the save-file key.");
    // rfind from position 0 can match only at the start, so this tests a prefix. The rest of the
    // message is not compared.
    EXPECT_EQ(warnings[1].rfind("Failed to read SaveFile profile using FallbackSaveFileIO (preferences entry 'profile' in ", 0), 0u)
        << warnings[1];
    EXPECT_EQ(warnings[2], "Failed to read SaveFile profile using any available method. Will create new file!");
    EXPECT_EQ(warnings[3].rfind("Kept the unreadable copy of SaveFile profile from AndroidSaveFileIO at " + filePath().string() +
                                    ".unreadable-",
                                0),
              0u)
        << warnings[3];
    EXPECT_EQ(warnings[4].rfind("Kept the unreadable copy of SaveFile profile from FallbackSaveFileIO at " +
                                    (t.dataDir / "profile.preferences.unreadable-").string(),
                                0),
              0u)
        << warnings[4];
    // The path is whatever follows the last space of the message.
    std::string kept = warnings[3].substr(warnings[3].rfind(' ') + 1);
    EXPECT_EQ(FileAccess::readAll(kept), fileCopy);
    EXPECT_EQ(FileAccess::readAll(warnings[4].substr(warnings[4].rfind(' ') + 1)), "AAAAAAAAAAA=");
    // A kept copy is readable and writable by its owner and by nobody else.
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(json::parse(plainFileStore()), DEFAULTS);
    EXPECT_EQ(json::parse(plainPreferencesStore()), DEFAULTS);
}

TEST_F(SaveFileTest, OnlyTheNewestFewUnreadableCopiesAreKept) {
    // Each round overwrites the defaults saved by the round before, so each opening finds two
    // unreadable copies again. Three rounds more than the limit force old copies out.
    for (int i = 0; i < UnreadableCopies::kept + 3; ++i) {
        writeFileStore("garbage " + std::to_string(i));
        writePreferencesStore("garbage");
        open();
    }
    int copies = 0;
    bool newestKept = false;
    for (auto& e : fs::directory_iterator(t.dataDir)) {
        // Skips the copies kept from the preferences, which have a different prefix.
        if (e.path().filename().string().rfind("profile.sav.unreadable-", 0) != 0) continue;
        ++copies;
        // Directory order is unspecified, so all copies are looked at. The last round's index is
        // kept + 2.
        newestKept = newestKept || FileAccess::readAll(e.path()) == "garbage " + std::to_string(UnreadableCopies::kept + 2);
    }
    EXPECT_EQ(copies, UnreadableCopies::kept);
    EXPECT_TRUE(newestKept);
}

TEST_F(SaveFileTest, AStoredObjectIsTheOnlyContentThatCounts) {
    const char* notObjects[] = {"[1,2]", "5", "\"text\"", "null"};
    for (const char* text : notObjects) {
        writeFileStore(crypto.Encrypt(text));
        writePreferencesStore(crypto.Encrypt(text));
        // The counts below are for one text, so the messages of the previous round must go.
        t.console.clear();
        auto file = open();
        EXPECT_TRUE(file->IsNewSaveFile()) << text;
        // One message for each store and one for giving up on both.
        EXPECT_EQ(t.console.count(LogType::Warning, "Failed to read SaveFile profile using"), 3) << text;
        EXPECT_EQ(t.console.count(LogType::Warning, "): not a JSON object."), 2) << text;
    }
}

TEST_F(SaveFileTest, ATextEncryptedTwiceIsReadFromEitherStore) {
    std::string twice = crypto.Encrypt(crypto.Encrypt("{\"LEVEL\":9}"));
    for (bool inFile : {true, false}) {
        // Empties both stores, since a usable text left in the file would be read before the
        // preferences.
        engine::Preferences::deleteAll();
        fs::remove(filePath());
        if (inFile) writeFileStore(twice);
        else writePreferencesStore(twice);
        t.console.clear();
        auto file = open();
        EXPECT_FALSE(file->IsNewSaveFile()) << inFile;
        EXPECT_EQ((*file)["LEVEL"].asInt(), 9) << inFile;
        EXPECT_EQ(t.console.count(LogType::Warning), 0) << inFile;
    }
}

TEST_F(SaveFileTest, AMissingKeyReadsAsEmptyAndIsAddedOnlyWhenWritten) {
    auto file = open();
    EXPECT_EQ((*file)["MISSING"].asString(), "");
    EXPECT_EQ((*file)["MISSING"].asInt(), 0);
    EXPECT_EQ((*file)["MISSING"].asFloat(), 0.0f);
    EXPECT_FALSE((*file)["MISSING"].asBool());
    // The four reads above must not have added the key; only the assignment below does.
    EXPECT_FALSE(file->HasFlag("MISSING"));
    (*file)["MISSING"] = 3;
    EXPECT_TRUE(file->HasFlag("MISSING"));
    // The keys come back in alphabetical order, so the key added last stands second.
    EXPECT_EQ(file->Flags(), (std::vector<std::string>{"LEVEL", "MISSING", "NAME"}));
}

TEST_F(SaveFileTest, AKeyOnlyInTheDefaultsIsTakenFromThem) {
    writeFileStore(crypto.Encrypt("{\"OTHER\":true}"));
    auto file = open();
    // Must be checked before the read below, because reading a key that exists in the defaults
    // copies it into the content.
    EXPECT_FALSE(file->HasFlag("NAME"));
    EXPECT_EQ((*file)["NAME"].asString(), "Ana");
    EXPECT_TRUE(file->HasFlag("NAME"));
}

TEST_F(SaveFileTest, ValuesAreReadTolerantlyAcrossTypes) {
    auto file = open();
    file->set("N", "12");
    file->set("F", 2.75);
    file->set("B", "True");
    file->set("Z", 0);
    EXPECT_EQ((*file)["N"].asInt(), 12);
    // The fraction is cut off, not rounded: 2.75 gives 2.
    EXPECT_EQ((*file)["F"].asInt(), 2);
    EXPECT_EQ((*file)["F"].asString(), "2.75");
    EXPECT_TRUE((*file)["B"].asBool());
    EXPECT_FALSE((*file)["Z"].asBool());
    EXPECT_EQ((*file)["LEVEL"].asString(), "1");
}

TEST_F(SaveFileTest, ForceNewIgnoresWhatIsStored) {
    writeFileStore(crypto.Encrypt("{\"LEVEL\":5}"));
    auto file = open("profile", true);
    EXPECT_TRUE(file->IsNewSaveFile());
    EXPECT_EQ((*file)["LEVEL"].asInt(), 1);
    // The stored 5 is overwritten on opening, without a flush by the test.
    EXPECT_EQ(json::parse(plainFileStore())["LEVEL"], 1);
}

TEST_F(SaveFileTest, ANameEndingInSavGetsASecondExtensionOnDisk) {
    auto file = open("P_points.sav");
    // The extension is added whatever the name already ends in, while the preferences entry keeps
    // the name as given.
    EXPECT_TRUE(fs::exists(t.dataDir / "P_points.sav.sav"));
    EXPECT_TRUE(engine::Preferences::hasKey("P_points.sav"));
}

TEST_F(SaveFileTest, AStoreThatCannotBeWrittenIsReportedWithItsPathAndReasonButNeverItsContent) {
    fs::create_directories(filePath() / "blocker");  // a folder where the file should be
    auto file = open();
    auto warnings = t.console.texts(LogType::Warning);
    ASSERT_FALSE(warnings.empty());
    for (auto& w : warnings) EXPECT_EQ(w.find("Ana"), std::string::npos) << w;
    // The last warning is the one for the write; reading the blocked path may have warned earlier.
    // It gives the size, 24 bytes, in place of the content.
    EXPECT_EQ(warnings.back(), "Failed to write data: profile (24 bytes) using AndroidSaveFileIO (" + filePath().string() +
                               "): Could not replace " + filePath().string() + ": Is a directory");
    EXPECT_FALSE(fs::exists(filePath().string() + ".tmp")) << "a failed write leaves no temporary file";
    EXPECT_EQ(json::parse(plainPreferencesStore()), DEFAULTS);
    // A failed store still counts as finished, so code waiting for the write does not wait
    // forever.
    EXPECT_TRUE(file->FileWriteDone());
    EXPECT_EQ(file->content(), DEFAULTS);
}

TEST_F(SaveFileTest, WithoutAKeyNothingIsStoredAndTheContentStaysUsable) {
    // Three characters are no usable key. The variable is needed only while opening and is removed
    // before the checks, so that a failing check cannot leave it set.
    setenv("OSK_SAVE_FILE_KEY", "bad", 1);
    auto file = open();
    unsetenv("OSK_SAVE_FILE_KEY");
    EXPECT_EQ(t.console.count(LogType::Warning, "Failed to write SaveFile profile using AndroidSaveFileIO."), 1);
    EXPECT_EQ(t.console.count(LogType::Warning, "Failed to write data: profile"), 1);
    EXPECT_FALSE(fs::exists(filePath()));
    // The content in memory does not depend on the stores.
    EXPECT_EQ((*file)["NAME"].asString(), "Ana");
}

TEST_F(SaveFileTest, FlushingLogsTheName) {
    auto file = open();
    // Opening a new file flushes as well, so its messages are cleared first.
    t.console.clear();
    file->Flush();
    EXPECT_EQ(t.console.texts(LogType::Log), std::vector<std::string>{"Flushing save file profile"});
    EXPECT_EQ(file->ToString(), "profile - {\"LEVEL\":1,\"NAME\":\"Ana\"}");
}

TEST_F(SaveFileTest, TextThatIsNotUtf8DoesNotStopAFlush) {
    auto file = open();
    (*file)["NAME"] = std::string("bad \xff byte");
    file->Flush();
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
    // JSON text must be UTF-8, and the library's strict output throws on such a byte. The test
    // asks that the key survives a restart, not that its value is unchanged.
    EXPECT_TRUE(open()->HasFlag("NAME"));
}

TEST_F(SaveFileTest, InDebugModeItsMessagesGoToTheLoggerUnderTheSaveFileTag) {
    writeFileStore("garbage");
    // Installed before the SaveFile is built, because the messages come from its constructor.
    LoggingTest::ScopedRecordingSink recording;
    SaveFile file("OSK", "profile", false, false, DEFAULTS, true);
    using Entry = LoggingTest::RecordingSink::Entry;
    std::vector<Entry> expected = {
        {"warning", {"SAVE_FILE"}, "Failed to read SaveFile profile using AndroidSaveFileIO (" + filePath().string() + "): The stored text is not Base64.", false},
        {"warning", {"SAVE_FILE"}, "Failed to read SaveFile profile using any available method. Will create new file!", false},
        {"info", {"SAVE_FILE"}, "Flushing save file profile", false},
    };
    auto entries = recording.sink->entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[2].text.rfind("Kept the unreadable copy of SaveFile profile from AndroidSaveFileIO at ", 0), 0u) << entries[2].text;
    // The name of the kept copy differs from run to run, so this entry is checked by its prefix
    // and removed before the exact comparison. The empty preferences store adds no warning.
    entries.erase(entries.begin() + 2);
    EXPECT_EQ(entries, expected);
}

TEST(SaveFileDeathTest, DefaultsThatAreNoRecordAreAProgrammerError) {
    TestWorld t;
    // The statement runs in a child process that must die with this text on its error output; the
    // array is valid JSON but not an object.
    EXPECT_DEATH(SaveFile("Saves", "list.sav", true, true, nlohmann::json::array({1, 2})),
                 "save-file defaults must be a JSON object");
}
