/*
 * Checks how RequestLimits::fromProduct turns the "network" object of product.json into two time
 * limits and two size limits. Each test builds its content first and then a TestWorld on that
 * content's root, because the limits are read through the world's resources. The world's console
 * then shows whether the reading was silent or reported an error.
 */
#include "framework/Data/API/RequestLimits.h"

#include <gtest/gtest.h>

#include "engine/Resources/Resources.h"
#include "tests/support/NetworkContent.h"
#include "tests/support/TestWorld.h"

using OskUtils::Data::API::RequestLimits;
using engine::LogType;

TEST(RequestLimits, ReadsTheDeadlineAndTheLargestAnswerFromTheProduct) {
    NetworkContent content(nlohmann::json{
        {"requestTimeoutMs", 1500}, {"maxAnswerBytes", 2048}, {"downloadTimeoutMs", 60000}, {"maxDownloadBytes", 8192}});
    TestWorld t(content.root());
    RequestLimits limits = RequestLimits::fromProduct();
    EXPECT_EQ(limits.timeoutMs, 1500);
    EXPECT_EQ(limits.maxAnswerBytes, 2048);
    EXPECT_EQ(limits.downloadTimeoutMs, 60000);
    EXPECT_EQ(limits.maxDownloadBytes, 8192);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST(RequestLimits, AbsentKeysGiveTheDefaults) {
    NetworkContent content(nlohmann::json::object());
    TestWorld t(content.root());
    RequestLimits limits = RequestLimits::fromProduct();
    EXPECT_EQ(limits.timeoutMs, 30000);
    EXPECT_EQ(limits.maxAnswerBytes, 16 * 1024 * 1024);
    EXPECT_EQ(limits.downloadTimeoutMs, 2 * 60 * 60 * 1000);
    // The cast makes the whole product 64-bit: 2147483648 is one more than a 32-bit int can hold.
    EXPECT_EQ(limits.maxDownloadBytes, int64_t(2) * 1024 * 1024 * 1024);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

// With no content root given, the world reads its usual product.json, which must spell out all
// four keys even though absent ones would silently get defaults.
TEST(RequestLimits, TheVolumesProductFileNamesEveryLimit) {
    TestWorld t;
    const nlohmann::json& network = (*engine::Resources::contentJson("product.json"))["network"];
    for (const char* key : {"requestTimeoutMs", "maxAnswerBytes", "downloadTimeoutMs", "maxDownloadBytes"})
        EXPECT_TRUE(network.contains(key)) << key;
    RequestLimits limits = RequestLimits::fromProduct();
    EXPECT_EQ(limits.timeoutMs, RequestLimits::DEFAULT_TIMEOUT_MS);
    EXPECT_EQ(limits.maxDownloadBytes, RequestLimits::DEFAULT_MAX_DOWNLOAD_BYTES);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST(RequestLimits, ABadValueIsReportedOnceByFileAndFieldAndGivesTheDefault) {
    struct Case {
        const char* key;
        nlohmann::json value;
    };
    const Case cases[] = {
        {"requestTimeoutMs", 0},      {"requestTimeoutMs", -5},  {"requestTimeoutMs", "30000"},
        {"requestTimeoutMs", 2.5},    {"maxAnswerBytes", nullptr}, {"maxAnswerBytes", -1},
        {"maxAnswerBytes", "16 MiB"}, {"maxAnswerBytes", true},    {"downloadTimeoutMs", "2h"},
        {"maxDownloadBytes", -1},
    };
    for (const Case& c : cases) {
        // Each case sets one bad key and leaves the others absent, so exactly one error may
        // appear.
        NetworkContent content(nlohmann::json{{c.key, c.value}});
        TestWorld t(content.root());
        RequestLimits first = RequestLimits::fromProduct();
        // The second reading must not report again. What was reported may not be remembered beyond
        // a case, though: "requestTimeoutMs" comes up four times and needs its error each time.
        RequestLimits again = RequestLimits::fromProduct();
        EXPECT_EQ(first.timeoutMs, RequestLimits::DEFAULT_TIMEOUT_MS) << c.key << c.value;
        EXPECT_EQ(again.maxAnswerBytes, RequestLimits::DEFAULT_MAX_ANSWER_BYTES) << c.key << c.value;
        std::string line = std::string("product.json: \"network\".\"") + c.key + "\" is not a positive whole number";
        EXPECT_EQ(t.console.count(LogType::Error, line), 1) << c.key << c.value;
        EXPECT_EQ(t.console.count(LogType::Error), 1) << c.key << c.value;
    }
}
