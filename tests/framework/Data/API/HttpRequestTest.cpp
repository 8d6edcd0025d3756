/*
 * Checks how an HTTP request ends when the answer is endless, oversized or never comes, against a
 * server on the loopback interface. A fixture starts the server, writes its address into a content
 * folder and builds a test world on that folder. Each request then takes its limits from its own
 * options, from the content's settings or from the built-in defaults. Requests that are sent run
 * on a worker thread under a time bound, and the test reads the outcome after that thread has been
 * joined.
 */
#include "framework/Data/API/HttpRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/NetworkContent.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Data::API;

namespace {
// Runs the request on a thread of its own; false when it had not ended after `seconds`
// (it is then cancelled, so that the test itself cannot hang).
bool endsWithin(HttpRequest& request, double seconds) {
    std::thread worker([&] { request.perform(); });
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!request.isDone() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Read once more after the loop, so a request that ended during the last sleep is not
    // cancelled. The join must come before the return, because the worker holds a reference to the
    // caller's request.
    bool ended = request.isDone();
    if (!ended) request.cancel();
    worker.join();
    return ended;
}

class HttpRequestLimits : public ::testing::Test {
protected:
    // Members are built in declaration order: network() already needs the running server for its
    // URL, and the world needs the content's root. Moving `server` below `content` would break
    // this.
    explicit HttpRequestLimits(nlohmann::json extra = nlohmann::json::object()) : content(network(extra)), t(content.root()) {}

    nlohmann::json network(nlohmann::json extra) const {
        extra["apiBase"] = server.url("/api/");
        return extra;
    }

    LoopbackHttpServer server;
    NetworkContent content;
    TestWorld t;
};

class HttpRequestWithProductLimits : public HttpRequestLimits {
protected:
    HttpRequestWithProductLimits() : HttpRequestLimits({{"requestTimeoutMs", 300}, {"maxAnswerBytes", 100000}}) {}
};
}  // namespace

TEST_F(HttpRequestLimits, AnEndlessAnswerEndsAtTheLimitWithNothingKept) {
    server.route("/endless", {200, "", {}, false, true});
    // The 60 second deadline lies beyond the 20 second wait, so only the size limit can end the
    // request in time.
    HttpRequest request(server.url("/endless"), HttpRequest::Options{.timeoutMs = 60000, .maxAnswerBytes = 256 * 1024});
    ASSERT_TRUE(endsWithin(request, 20));
    EXPECT_EQ(request.outcome(), HttpOutcome::TOO_LARGE);
    EXPECT_EQ(request.error(), "The answer is larger than 262144 bytes");
    EXPECT_EQ(request.statusCode(), 200);
    EXPECT_EQ(request.text(), "");
    EXPECT_LE(request.bytesReceived(), 256 * 1024);
}

TEST_F(HttpRequestLimits, AnAnnouncedLengthOverTheLimitEndsBeforeTheBody) {
    // The announced length does not fit in 32 bits, so this also covers reading it without
    // wrapping round.
    server.route("/huge", {200, "", {{"Content-Length", "50000000000"}}, false, true});
    HttpRequest request(server.url("/huge"), HttpRequest::Options{.timeoutMs = 60000, .maxAnswerBytes = 4096});
    ASSERT_TRUE(endsWithin(request, 20));
    EXPECT_EQ(request.outcome(), HttpOutcome::TOO_LARGE);
    EXPECT_EQ(request.bytesReceived(), 0);
}

TEST_F(HttpRequestLimits, AnAnswerWithinTheLimitIsKeptWhole) {
    // The body is exactly as long as the limit: 4096 bytes of 4096 still pass.
    server.route("/fits", {200, std::string(4096, 'a'), {}, false});
    HttpRequest request(server.url("/fits"), HttpRequest::Options{.maxAnswerBytes = 4096});
    ASSERT_TRUE(endsWithin(request, 20));
    EXPECT_EQ(request.outcome(), HttpOutcome::SUCCESS) << request.error();
    EXPECT_EQ(request.text().size(), 4096u);
}

TEST_F(HttpRequestLimits, WithoutProductLimitsARequestStillHasADeadlineAndALimit) {
    HttpRequest request(server.url("/x"), HttpRequest::Options{});
    EXPECT_EQ(request.timeoutMs(), RequestLimits::DEFAULT_TIMEOUT_MS);
    EXPECT_EQ(request.maxAnswerBytes(), RequestLimits::DEFAULT_MAX_ANSWER_BYTES);
    // Negative values count as not set and fall back to the defaults.
    HttpRequest below(server.url("/x"), HttpRequest::Options{.timeoutMs = -1, .maxAnswerBytes = -1});
    EXPECT_EQ(below.timeoutMs(), RequestLimits::DEFAULT_TIMEOUT_MS);
    EXPECT_EQ(below.maxAnswerBytes(), RequestLimits::DEFAULT_MAX_ANSWER_BYTES);
}

TEST_F(HttpRequestWithProductLimits, ASilentServerMeetsTheProductsDeadline) {
    server.route("/silent", {200, "", {}, true});
    HttpRequest request(server.url("/silent"), HttpRequest::Options{});
    EXPECT_EQ(request.timeoutMs(), 300);
    ASSERT_TRUE(endsWithin(request, 20));
    EXPECT_EQ(request.outcome(), HttpOutcome::CONNECTION_ERROR);
    EXPECT_NE(request.error().find("timed out"), std::string::npos) << request.error();
}

TEST_F(HttpRequestWithProductLimits, AnEndlessAnswerMeetsTheProductsLimit) {
    server.route("/endless", {200, "", {}, false, true});
    // The explicit deadline replaces the content's 300 ms, which could otherwise end the request
    // before 100000 bytes arrive.
    HttpRequest request(server.url("/endless"), HttpRequest::Options{.timeoutMs = 60000});
    ASSERT_TRUE(endsWithin(request, 20));
    EXPECT_EQ(request.outcome(), HttpOutcome::TOO_LARGE);
    EXPECT_EQ(request.error(), "The answer is larger than 100000 bytes");
}
