/*
 * Checks the client that asks the API server for an app's version and hands the answer to a
 * callback. Each test with a server sets a reply on a loopback one, points the configured base
 * address at it and steps the world until the callback has run. The tests cover good envelopes,
 * HTTP errors, unreadable answers, a missing address, and limits on time and size. Failures are
 * checked twice, in the response and in the console lines.
 */
#include "framework/Data/API/APIClient.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NetworkContent.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Data::API;
using engine::LogType;

namespace {
// Ends with the package name that the tests pass to GetAppVersion, so it is the path the server
// sees.
const char* const METHOD = "/api/Products/Version/ro.test.app";

class APIRequests : public ::testing::Test {
protected:
    // Without an argument the JSON is null, and the configuration then points at this fixture's
    // own server.
    explicit APIRequests(nlohmann::json network = {}) :
        content(network.is_null() ? nlohmann::json{{"apiBase", server.url("/api/")}} : network), t(content.root()) {}

    // Returns an empty optional when no answer came in time, so callers assert on it before
    // reading.
    std::optional<APIResponse<ServerVersion>> askVersion(double timeout = 5) {
        std::optional<APIResponse<ServerVersion>> got;
        APIClient::Instance().GetAppVersion("ro.test.app", [&](APIResponse<ServerVersion> r) { got = std::move(r); }, timeout);
        // The world has to keep stepping for the callback to be reached; a plain wait would see
        // nothing.
        t.stepUntilWithin([&] { return got.has_value(); }, 10);
        return got;
    }

    // The order matters: the content needs the server's address and the world needs the content's
    // folder. They go in reverse, the world first.
    LoopbackHttpServer server;
    NetworkContent content;
    TestWorld t;
};
}  // namespace

TEST_F(APIRequests, AsksForThePackagesVersionAndReadsTheEnvelope) {
    server.route(METHOD, {200, R"({"Status":0,"Message":"","Data":{"Version":"1.2.0.5","URL":"http://127.0.0.1/u.zip","Size":2048}})", {}, false});
    auto response = askVersion();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Status, APIStatus::OK);
    ASSERT_TRUE(response->Data);
    EXPECT_TRUE(response->Data->IsValid());
    EXPECT_EQ(response->Data->Version->toString(), "1.2.0.5");
    EXPECT_EQ(response->Data->Size, 2048);
    EXPECT_EQ(server.count(METHOD), 1);
    EXPECT_TRUE(t.console.contains("Checking version number for package: ro.test.app"));
    // The helper object of the request may outlive the callback briefly, but must be gone two
    // steps later.
    t.step(2);
    EXPECT_EQ(t.find("API_VERSION_CHECK"), nullptr);
}

TEST_F(APIRequests, TheRequestRunsOnAHelperObjectOfItsOwn) {
    // The last flag keeps the server silent, so the request is still running when the helper is
    // looked up.
    server.route(METHOD, {200, R"({"Status":0})", {}, true});
    APIClient::Instance().GetAppVersion("ro.test.app", [](APIResponse<ServerVersion>) {}, 5);
    t.step();
    engine::GameObject* helper = t.find("API_VERSION_CHECK");
    ASSERT_NE(helper, nullptr);
    EXPECT_NE(helper->scene(), &t.world.persistentScene());
}

TEST_F(APIRequests, AnUnknownVersionIsNotValid) {
    server.route(METHOD, {200, R"({"Status":0,"Data":{"Version":"UNKNOWN","URL":"u","Size":1}})", {}, false});
    auto response = askVersion();
    ASSERT_TRUE(response && response->Data);
    // The data itself arrives with its URL and size; only the version stays empty, which is enough
    // to make it invalid.
    EXPECT_FALSE(response->Data->Version);
    EXPECT_FALSE(response->Data->IsValid());
}

TEST_F(APIRequests, FailuresReachTheCallbackAsErrorsWithThreeConsoleLines) {
    struct Case {
        LoopbackHttpServer::Reply reply;
        std::string message, state;
    };
    const Case cases[] = {
        {{500, "server trouble", {}, false}, "HTTP error 500", "State: HTTP_ERROR"},
        {{404, "", {}, false}, "HTTP error 404", "State: HTTP_ERROR"},
    };
    for (const Case& c : cases) {
        server.route(METHOD, c.reply);
        // Cleared for each case, so that the counts of 1 below do not include lines from the one
        // before.
        t.console.clear();
        auto response = askVersion();
        ASSERT_TRUE(response) << c.message;
        EXPECT_EQ(response->Status, APIStatus::ERROR);
        EXPECT_EQ(response->Message, c.message);
        EXPECT_FALSE(response->Data);
        EXPECT_EQ(t.console.count(LogType::Error, "API request failed: " + c.message), 1);
        // With the empty body of the 404 this still expects the line, with nothing after the
        // colon.
        EXPECT_EQ(t.console.count(LogType::Error, "API response: " + c.reply.body), 1);
        EXPECT_EQ(t.console.count(LogType::Error, c.state), 1);
    }
}

TEST_F(APIRequests, AnAnswerThatIsNotAnEnvelopeStillReachesTheCallback) {
    // The status is 200, so the failure comes from reading the body and not from HTTP.
    server.route(METHOD, {200, "<html>maintenance</html>", {}, false});
    auto response = askVersion();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Status, APIStatus::ERROR);
    EXPECT_FALSE(response->Message.empty());
    EXPECT_EQ(t.console.count(LogType::Error, "the answer is not an API envelope"), 1);
}

TEST(APIClient, RequestLimitsAreWholeSecondsWithHalvesToEven) {
    // 2.5 goes down to 2 and 3.5 up to 4, the nearest even numbers. 0.5 becomes 0, the same limit
    // as zero and negative time-outs give.
    const std::pair<double, long> cases[] = {{2.5, 2}, {3.5, 4}, {1.5, 2}, {0.5, 0}, {0.4, 0}, {2.6, 3}, {10, 10}, {0, 0}, {-3, 0}};
    for (auto [timeout, limit] : cases) EXPECT_EQ(APIClient::requestTimeLimit(timeout), limit) << timeout;
}

namespace {
class APIWithoutServer : public APIRequests {
protected:
    // The network section is present but has no apiBase, so the fixture's default address is not
    // used either.
    APIWithoutServer() : APIRequests(nlohmann::json{{"siteBase", "http://127.0.0.1:1/"}}) {}
};
}  // namespace

TEST_F(APIWithoutServer, AMissingAPIAddressIsNamedAndTheRequestFails) {
    auto response = askVersion();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Status, APIStatus::ERROR);
    EXPECT_EQ(t.console.count(LogType::Error, "product.json: \"network\".\"apiBase\" is not set"), 1);
    // The request is turned down with a state of its own, different from a failed connection.
    EXPECT_TRUE(t.console.contains("State: REFUSED"));
}

TEST(APIClientBase, DropsTheTrailingSlashOfTheConfiguredBase) {
    NetworkContent content(nlohmann::json{{"apiBase", "http://127.0.0.1:8700/api/"}});
    TestWorld t(content.root());
    // A base without the slash can be joined to paths that begin with one.
    EXPECT_EQ(APIClient::BASE_URL(), "http://127.0.0.1:8700/api");
}

namespace {
// The API server of these tests never ends its answers: it keeps silent, or it streams.
struct EndlessAPI {
    LoopbackHttpServer server;
    // Both limits are small so that the tests reach them quickly: 300 milliseconds for a request
    // and 100000 bytes for an answer.
    NetworkContent content{nlohmann::json{
        {"apiBase", server.url("/api/")}, {"requestTimeoutMs", 300}, {"maxAnswerBytes", 100000}}};
    TestWorld t{content.root()};

    std::optional<APIResponse<ServerVersion>> askVersion(double timeout) {
        std::optional<APIResponse<ServerVersion>> got;
        APIClient::Instance().GetAppVersion("ro.test.app", [&](APIResponse<ServerVersion> r) { got = std::move(r); }, timeout);
        t.stepUntilWithin([&] { return got.has_value(); }, 20);
        return got;
    }
};
}  // namespace

TEST(APIClientLimits, WithoutATimeOutASilentServerMeetsTheProductsDeadline) {
    EndlessAPI api;
    api.server.route(METHOD, {200, "", {}, true});
    // Zero and a negative value both mean that the caller sets no limit, which leaves the
    // configured 300 milliseconds to end the request.
    for (double timeout : {0.0, -1.0}) {
        api.t.console.clear();
        auto response = api.askVersion(timeout);
        ASSERT_TRUE(response) << "no answer with a time-out of " << timeout;
        EXPECT_EQ(response->Status, APIStatus::ERROR);
        EXPECT_TRUE(api.t.console.contains("State: CONNECTION_ERROR"));
    }
}

TEST(APIClientLimits, AnEndlessAnswerIsCutOffAndNotLogged) {
    EndlessAPI api;
    api.server.route(METHOD, {200, "", {}, false, true});
    // askVersion stops stepping at 20, so a time-out of 30 cannot be what ends the request.
    auto response = api.askVersion(30);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Status, APIStatus::ERROR);
    EXPECT_EQ(response->Message, "The answer is larger than 100000 bytes");
    EXPECT_EQ(api.t.console.count(LogType::Error, "State: TOO_LARGE"), 1);
    // The line for the response is still written, but without any of the streamed text.
    EXPECT_TRUE(api.t.console.contains("API response: "));
    EXPECT_FALSE(api.t.console.contains("xxxx"));
}
