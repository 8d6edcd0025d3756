/*
 * Checks the log cipher and signature against the openssl tool, and the input they refuse.
 * OnlineLoggerCrypto takes key, IV and secret in Base64 while the openssl helpers take raw bytes,
 * so the tests decode the constants before passing them on.
 */
#include "framework/Common/Logging/Online/OnlineLoggerCrypto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "framework/Common/Exceptions.h"
#include "framework/Data/IO/Base64.h"
#include "tests/framework/Common/Logging/Online/OpenSsl.h"

using OskUtils::Common::ArgumentNullException;
using OskUtils::Common::Logging::Online::OnlineLoggerCrypto;
using OskUtils::Data::IO::Base64;

namespace {
// 32 characters here and 16 in the IV below, the sizes AES-256-CBC requires.
const std::string KEY = Base64::encode("0123456789abcdefghijklmnopqrstuv");
const std::string IV = Base64::encode("ABCDEFGHIJKLMNOP");
const std::string SECRET = Base64::encode(std::string(63, 's'));
}  // namespace

TEST(OnlineLoggerCrypto, EncryptsSoThatAnotherAesImplementationReadsItBack) {
    OnlineLoggerCrypto crypto(KEY, IV);
    // The lengths exercise the padding: one byte is filled up to a block, while exactly 16 bytes
    // gain a whole block of padding. The last text has characters of several bytes.
    for (std::string text : {std::string("x"), std::string(16, 'a'), std::string("{\"logs\":[]} — ăîșț")}) {
        std::string cipher = crypto.EncryptPayload(text);
        EXPECT_EQ(OpenSsl::decryptAes256Cbc(cipher, *Base64::decode(KEY), *Base64::decode(IV)), text);
        EXPECT_EQ(crypto.DecryptPayload(cipher), text);
    }
}

TEST(OnlineLoggerCrypto, RefusesAnEmptyTextWithItsMessage) {
    OnlineLoggerCrypto crypto(KEY, IV);
    try {
        crypto.EncryptPayload("");
        FAIL() << "no failure";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "originalString");
        EXPECT_STREQ(e.what(), "The string which needs to be encrypted can not be null.");
    }
}

TEST(OnlineLoggerCrypto, SignsWithHmacSha256InLowerCaseHex) {
    std::string signature = OnlineLoggerCrypto::SignPayload("payload", SECRET);
    EXPECT_TRUE(std::regex_match(signature, std::regex("[0-9a-f]{64}"))) << signature;
    EXPECT_EQ(signature, OpenSsl::hmacSha256("payload", *Base64::decode(SECRET)));
}

TEST(OnlineLoggerCrypto, RefusesAKeyOrIvOfTheWrongSize) {
    // Valid Base64 that decodes to 5 bytes, so it is the length that gets refused.
    EXPECT_ANY_THROW(OnlineLoggerCrypto(Base64::encode("short"), IV));
    EXPECT_ANY_THROW(OnlineLoggerCrypto(KEY, Base64::encode("short")));
}
