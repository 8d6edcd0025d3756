#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "framework/Data/API/HttpRequest.h"
#include "framework/Data/Connectivity/IConnectivityTest.h"

namespace OskUtils::Data::Connectivity {

// A probe that counts as answered when a GET of its address gets any response that is
// not an error status.
class HTTPConnectivityTester : public IConnectivityTest {
public:
    static constexpr int TIMEOUT = 10000;  // milliseconds

    HTTPConnectivityTester(std::string url, bool isAuthorititive, int timeoutMs = TIMEOUT);
    // Ends a probe still running and waits for its thread.
    ~HTTPConnectivityTester() override;

    bool IsAuthorititive() const override { return _IsAuthorititive; }
    ConnectivityStatus Result() const override { return result_.load(std::memory_order_acquire); }
    engine::Event<IConnectivityTest&>& TestComplete() override { return testComplete_; }
    engine::Routine DoTest() override;

    const std::string url;

private:
    void RunTest();

    const bool _IsAuthorititive;
    const int timeoutMs_;
    std::atomic<ConnectivityStatus> result_{ConnectivityStatus::NOT_CHECKED};
    engine::Event<IConnectivityTest&> testComplete_;
    std::unique_ptr<API::HttpRequest> request_;
    std::thread worker_;
};

}  // namespace OskUtils::Data::Connectivity
