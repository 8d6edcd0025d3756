#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "framework/Data/API/HttpRequest.h"
#include "framework/Data/Connectivity/IConnectivityTest.h"

namespace OskUtils::Data::Connectivity {

// A probe that counts as answered when a GET of its address gets any response that is
// not an error status. Its body is never used, so it is cut off early (MAX_ANSWER_BYTES);
// an answer cut off that way still counts by its status.
class HTTPConnectivityTester : public IConnectivityTest {
public:
    static constexpr int TIMEOUT = 10000;  // milliseconds
    static constexpr int64_t MAX_ANSWER_BYTES = 64 * 1024;

    HTTPConnectivityTester(std::string url, bool isAuthorititive, int timeoutMs = TIMEOUT);
    // Ends a probe still running and waits for its thread.
    ~HTTPConnectivityTester() override;

    bool IsAuthorititive() const override { return _IsAuthorititive; }
    ConnectivityStatus Result() const override { return result_.load(std::memory_order_acquire); }
    engine::Event<IConnectivityTest&>& TestComplete() override { return testComplete_; }
    engine::Routine DoTest() override;

    const std::string url;
    int64_t bytesReceived() const { return request_ ? request_->bytesReceived() : 0; }

private:
    void RunTest();
    static bool Answered(const API::HttpRequest& request);

    const bool _IsAuthorititive;
    const int timeoutMs_;
    std::atomic<ConnectivityStatus> result_{ConnectivityStatus::NOT_CHECKED};
    engine::Event<IConnectivityTest&> testComplete_;
    std::unique_ptr<API::HttpRequest> request_;
    std::thread worker_;
};

}  // namespace OskUtils::Data::Connectivity
