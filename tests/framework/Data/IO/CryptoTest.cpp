/*
 * Checks the save-file cipher against fixed reference texts, then the lookup of its key and the
 * Base64 layer under it. Encryption is compared byte for byte, because texts already stored must
 * stay readable. The key tests build a TestWorld first and then an EnvironmentKey, which holds the
 * process-wide environment variable at a chosen value for one test. A Crypto built without an
 * argument takes its key from that same lookup.
 */
#include "framework/Data/IO/Crypto.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "framework/Data/IO/Base64.h"
#include "framework/Data/SecretSettings.h"
#include "tests/support/TestWorld.h"

using OskUtils::Data::SecretSettings;
using OskUtils::Data::IO::Base64;
using OskUtils::Data::IO::Crypto;

namespace {

struct CipherCase {
    std::string key, plain, stored;
};

// Stored texts made by an independent DES-CBC implementation (key = IV, PKCS#7, Base64).
const CipherCase REFERENCE[] = {
    {"OsK9vL2q", "{}", "VA1UwxJfBaQ="},
    {"OsK9vL2q", "{\"a\":1}", "19xWk47svr0="},
    {"OsK9vL2q", "12345678", "3E6wkvRSQ9R4ULTDyHoZAg=="},  // a whole block of padding
    {"OsK9vL2q", "{\"NAME\":\"Ană și Ștefan\"}", "5R8OTZTHgfoDrJ6O4qz0f3uCvd13nXng1Nzl0ABUSug="},
    {"abcdefgh", "{\"x\":true}", "oe1NznjbpkqkiHHQJRR+vw=="},
};

// Sets the key variable for one scope, or removes it when given null, and puts the earlier state
// back on destruction, so that one test's key does not reach the next.
class EnvironmentKey {
public:
    explicit EnvironmentKey(const char* value) {
        // The text is copied before the variable changes, since setenv and unsetenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(SecretSettings::SAVE_FILE_KEY_ENV)) previous_ = old;
        if (value) setenv(SecretSettings::SAVE_FILE_KEY_ENV, value, 1);
        else unsetenv(SecretSettings::SAVE_FILE_KEY_ENV);
    }
    ~EnvironmentKey() {
        if (previous_.empty()) unsetenv(SecretSettings::SAVE_FILE_KEY_ENV);
        else setenv(SecretSettings::SAVE_FILE_KEY_ENV, previous_.c_str(), 1);
    }

private:
    std::string previous_;
};

}  // namespace

TEST(Crypto, WritesTheStoredTextOfTheReferenceCipher) {
    for (const CipherCase& c : REFERENCE) {
        Crypto crypto(c.key);
        // The padded length shows in the text: "{}" is 2 bytes, padded to 8, which gives 12 Base64
        // characters, while "12345678" grows to 16 bytes and 24 characters.
        EXPECT_EQ(crypto.Encrypt(c.plain), c.stored) << c.plain;
        EXPECT_EQ(crypto.Decrypt(c.stored), c.plain) << c.stored;
    }
}

TEST(Crypto, DropsALeadingByteOrderMarkWhenDecrypting) {
    Crypto crypto("OsK9vL2q");
    EXPECT_EQ(crypto.Decrypt(crypto.Encrypt("\xEF\xBB\xBF{\"a\":1}")), "{\"a\":1}");
}

TEST(Crypto, RefusesEmptyInputWithItsMessages) {
    Crypto crypto("OsK9vL2q");
    try {
        crypto.Encrypt("");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The string which needs to be encrypted can not be null.");
    }
    try {
        crypto.Decrypt("");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The string which needs to be decrypted can not be null.");
    }
}

TEST(Crypto, RefusesStoredTextsThatAreNotItsOwn) {
    Crypto crypto("OsK9vL2q");
    const char* bad[] = {
        "not base64 at all!",         // characters outside the alphabet
        "QUJD",                       // three bytes: not whole blocks
        "QUJD=",                      // a padding character where none fits
        "19xWk47svr0",                // Base64 without its padding
        "AAAAAAAAAAA=",               // one block whose padding is wrong after decryption
    };
    for (const char* text : bad) EXPECT_THROW(crypto.Decrypt(text), std::exception) << text;
}

TEST(Crypto, ATextWrittenWithOneKeyIsNotReadWithAnother) {
    std::string stored = Crypto("OsK9vL2q").Encrypt("{\"secret\":1}");
    std::string read;
    // A wrong key usually breaks the padding and throws, but may by chance leave valid padding and
    // return garbage. Both outcomes pass; after a throw, read is still empty.
    try {
        read = Crypto("abcdefgh").Decrypt(stored);
    } catch (const std::exception&) {
    }
    EXPECT_NE(read, "{\"secret\":1}");
}

TEST(Crypto, AcceptsOnlyEightPrintableAsciiCharactersThatAreNoWeakKey) {
    EXPECT_TRUE(Crypto::isUsableKey("OsK9vL2q"));
    // "tab\there" has the right length of eight and fails for its control character alone.
    const char* bad[] = {"short", "ninechars", "", "tab\there", "\x01\x01\x01\x01\x01\x01\x01\x01"};
    for (const char* key : bad) EXPECT_FALSE(Crypto::isUsableKey(key)) << key;
    EXPECT_THROW(Crypto("short"), std::invalid_argument);
}

TEST(SecretSettings, TakesTheSaveFileKeyFromTheProductFile) {
    TestWorld t;
    EnvironmentKey none(nullptr);
    EXPECT_EQ(SecretSettings::saveFileKey(), "OsK9vL2q");
}

TEST(SecretSettings, TheEnvironmentOverridesTheProductFile) {
    TestWorld t;
    EnvironmentKey key("zyxwvuts");
    EXPECT_EQ(SecretSettings::saveFileKey(), "zyxwvuts");
    // The Crypto without an argument must pick up the overriding key, so both sides give the same
    // text.
    EXPECT_EQ(Crypto().Encrypt("{}"), Crypto("zyxwvuts").Encrypt("{}"));
}

TEST(SecretSettings, ABadKeyIsReportedWithoutShowingIt) {
    TestWorld t;
    EnvironmentKey key("s3cr3t!");
    EXPECT_EQ(SecretSettings::saveFileKey(), std::nullopt);
    ASSERT_EQ(t.console.count(engine::LogType::Error, "OSK_SAVE_FILE_KEY"), 1);
    EXPECT_FALSE(t.console.contains("s3cr3t!"));
    // The exception may come from the constructor or from Encrypt, as the whole expression is
    // under test.
    EXPECT_THROW(Crypto().Encrypt("{}"), std::runtime_error);
}

TEST(Base64, EncodesWithPaddingAndDecodesBack) {
    // The last case needs an explicit length, because a plain literal would end at its zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\0\xff", 2), "AP8="},
    };
    for (auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::encode(plain), encoded);
        EXPECT_EQ(Base64::decode(encoded), plain);
    }
    // A line break inside the text is skipped, but a foreign character, a lone fifth character or
    // padding before the end gives nullopt.
    EXPECT_EQ(Base64::decode("Zm9v\nYg=="), "foob");
    EXPECT_EQ(Base64::decode("Zm9v*g=="), std::nullopt);
    EXPECT_EQ(Base64::decode("Zm9vY"), std::nullopt);
    EXPECT_EQ(Base64::decode("Zg==Zg=="), std::nullopt);
}
