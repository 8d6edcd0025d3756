#include "framework/Data/Connectivity/HTTPConnectivityTester.h"

#include <cassert>

#include "engine/Platform/Console.h"

namespace OskUtils::Data::Connectivity {

using engine::Console;

HTTPConnectivityTester::HTTPConnectivityTester(std::string address, bool isAuthorititive, int timeoutMs)
    : url(std::move(address)), _IsAuthorititive(isAuthorititive), timeoutMs_(timeoutMs) {}

HTTPConnectivityTester::~HTTPConnectivityTester() {
    if (request_) request_->cancel();
    if (worker_.joinable()) worker_.join();
}

engine::Routine HTTPConnectivityTester::DoTest() {
    assert(!worker_.joinable() && "a probe runs once");
    request_ = std::make_unique<API::HttpRequest>(
        url, API::HttpRequest::Options{.timeoutMs = timeoutMs_, .keepAlive = false, .followRedirects = true});
    worker_ = std::thread([this] { RunTest(); });
    co_await engine::nextFrame();
}

void HTTPConnectivityTester::RunTest() {
    request_->perform();
    if (request_->outcome() == API::HttpOutcome::SUCCESS) {
        result_.store(ConnectivityStatus::CONNECTED, std::memory_order_release);
    } else {
        // One write, so that the six probes' threads cannot tear a report apart.
        Console::logError("Test for " + url + " failed!\n" + request_->error());
        result_.store(ConnectivityStatus::NOT_CONNECTED, std::memory_order_release);
    }
    testComplete_.invoke(*this);
}

}  // namespace OskUtils::Data::Connectivity
