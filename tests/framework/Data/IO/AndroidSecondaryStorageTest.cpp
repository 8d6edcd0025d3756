/*
 * Checks the key store that keeps each value as a Base64 file in the data folder. SetKey turns the
 * key into a file name and refuses unsuitable ones by throwing, whereas trouble with the file
 * itself ends in a console error or the caller's default.
 */
#include "framework/Data/IO/AndroidSecondaryStorage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/Data/FormatException.h"
#include "framework/Data/IO/FileAccess.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Data::IO;
using OskUtils::Data::FormatException;
using engine::LogType;
namespace fs = std::filesystem;

TEST(AndroidSecondaryStorage, StoresEachKeyAsABase64FileNamedAfterIt) {
    TestWorld t;
    AndroidSecondaryStorage::SetKey(" my key ", "valoare ă");
    // The outer spaces are trimmed and the inner one becomes an underscore. The value's ten UTF-8
    // bytes give sixteen Base64 characters, two of them padding.
    EXPECT_EQ(FileAccess::readAll(t.dataDir / "my_key"), "dmFsb2FyZSDEgw==");
    EXPECT_TRUE(AndroidSecondaryStorage::Exists("my key"));
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("my_key", "none"), "valoare ă");
    EXPECT_EQ(AndroidSecondaryStorage::GetStoragePath(), t.dataDir);
}

TEST(AndroidSecondaryStorage, RefusesNamesThatCouldLeaveTheFolder) {
    TestWorld t;
    const char* bad[] = {"a/b", "../up", "dot.name", "", "ümlaut"};
    for (const char* name : bad) {
        try {
            AndroidSecondaryStorage::SetKey(name, "x");
            // Reached only if SetKey accepted the name without throwing.
            ADD_FAILURE() << name;
        } catch (const FormatException& e) {
            EXPECT_EQ(std::string(e.what()), "The key name '" + std::string(name) +
                                                 "' contains non-alphanumeric characters. It must only contain A-Z, a-z, 0-9.");
        }
    }
    // Reading applies the same rule and throws instead of giving the default.
    EXPECT_THROW(AndroidSecondaryStorage::GetKey("a/b", ""), FormatException);
    EXPECT_TRUE(AndroidSecondaryStorage::IsAlphanumeric("Key_1-b"));
    EXPECT_FALSE(AndroidSecondaryStorage::IsAlphanumeric("key 1"));
}

TEST(AndroidSecondaryStorage, AMissingOrDamagedKeyGivesTheDefault) {
    TestWorld t;
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("absent", "fallback"), "fallback");
    EXPECT_FALSE(AndroidSecondaryStorage::Exists("absent"));
    // The percent sign is not in the Base64 alphabet, so decoding fails.
    std::ofstream(t.dataDir / "broken") << "%%% not base64";
    EXPECT_EQ(AndroidSecondaryStorage::GetKey("broken", "fallback"), "fallback");
    EXPECT_EQ(t.console.count(LogType::Error, "Failed to decode Base64 content from " + (t.dataDir / "broken").string()), 1);
}

TEST(AndroidSecondaryStorage, AFailedWriteIsAConsoleError) {
    TestWorld t;
    // A non-empty folder already holds the key's name, so the file cannot be written there. SetKey
    // must log this and return normally.
    fs::create_directories(t.dataDir / "taken" / "inside");
    AndroidSecondaryStorage::SetKey("taken", "x");
    EXPECT_EQ(t.console.count(LogType::Error, "Failed to write file " + (t.dataDir / "taken").string() + ": "), 1);
}
