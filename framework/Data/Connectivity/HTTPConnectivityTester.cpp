/*
 * Sends one HTTP request on a thread of its own and turns the outcome into CONNECTED or
 * NOT_CONNECTED. DoTest creates the request and starts the worker, RunTest performs it, stores the
 * result and raises the event, and the destructor cancels and joins.
 */
#include "framework/Data/Connectivity/HTTPConnectivityTester.h"

#include <cassert>

#include "engine/Platform/Console.h"

namespace OskUtils::Data::Connectivity {

using engine::Console;

HTTPConnectivityTester::HTTPConnectivityTester(std::string address, bool isAuthorititive, int timeoutMs)
    : url(std::move(address)), _IsAuthorititive(isAuthorititive), timeoutMs_(timeoutMs) {}

HTTPConnectivityTester::~HTTPConnectivityTester() {
    // Cancelling first keeps the join from waiting for the full timeout. Both checks cover a
    // tester that was never started.
    if (request_) request_->cancel();
    if (worker_.joinable()) worker_.join();
}

engine::Routine HTTPConnectivityTester::DoTest() {
    assert(!worker_.joinable() && "a probe runs once");
    request_ = std::make_unique<API::HttpRequest>(
        url, API::HttpRequest::Options{
                 .timeoutMs = timeoutMs_, .keepAlive = false, .followRedirects = true, .maxAnswerBytes = MAX_ANSWER_BYTES});
    // The request must exist before the thread starts, because RunTest uses it without a check.
    worker_ = std::thread([this] { RunTest(); });
    co_await engine::nextFrame();
}

// A 200 page cut off at the size limit counts as answered, a 404 page cut off the same way does
// not.
bool HTTPConnectivityTester::Answered(const API::HttpRequest& request) {
    if (request.outcome() == API::HttpOutcome::SUCCESS) return true;
    long status = request.statusCode();
    return request.outcome() == API::HttpOutcome::TOO_LARGE && status >= 100 && status < 400;
}

void HTTPConnectivityTester::RunTest() {
    request_->perform();
    if (Answered(*request_)) {
        result_.store(ConnectivityStatus::CONNECTED, std::memory_order_release);
    } else {
        // One write, so that the six probes' threads cannot tear a report apart.
        Console::logError("Test for " + url + " failed!\n" + request_->error());
        result_.store(ConnectivityStatus::NOT_CONNECTED, std::memory_order_release);
    }
    testComplete_.invoke(*this);
}

}  // namespace OskUtils::Data::Connectivity
