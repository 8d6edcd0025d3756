#pragma once
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/Data/API/AllowedHosts.h"
#include "framework/Data/API/HttpOutcome.h"
#include "framework/Data/API/RequestLimits.h"

namespace OskUtils::Data::API {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// One GET, or POST of form fields or a text body, through libcurl. Only the hosts of the
// product's addresses are requested (see AllowedHosts, read when the request is made);
// redirections, when followed, are checked the same way. Certificates are always verified. Drive it with poll() once per frame on the main
// thread, or with perform() on a worker thread; cancel() may come from any thread.
class HttpRequest {
public:
    // Every request has a deadline and a largest answer; 0 (or less) takes the product's
    // (RequestLimits).
    struct Options {
        long timeoutMs = 0;
        bool keepAlive = true;
        bool followRedirects = false;
        int64_t maxAnswerBytes = 0;
    };

    explicit HttpRequest(std::string url, Options options);
    HttpRequest(std::string url, FormFields form, Options options);
    // A POST of `body` as it stands, with the given Content-Type.
    HttpRequest(std::string url, std::string body, std::string contentType, Options options);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Advances the transfer without blocking; true once it has finished.
    bool poll();
    // Runs the transfer to its end on the calling thread.
    void perform();
    // Makes a running transfer end soon, as a connection error.
    void cancel();

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // The limits in force, the product's filled in.
    long timeoutMs() const { return options_.timeoutMs; }
    int64_t maxAnswerBytes() const { return options_.maxAnswerBytes; }
    // Valid once isDone(). An answer over the limit ends as TOO_LARGE with no text kept,
    // and its status code (as far as the headers came) in statusCode().
    HttpOutcome outcome() const { return outcome_; }
    long statusCode() const { return status_; }
    const std::string& error() const { return error_; }
    const std::string& text() const { return body_; }
    std::vector<uint8_t> bytes() const { return {body_.begin(), body_.end()}; }
    // The address asked for; after a followed redirection, the address that answered.
    const std::string& url() const { return url_; }
    int64_t bytesReceived() const { return received_.load(std::memory_order_relaxed); }

    static constexpr int MAX_REDIRECTS = 8;

private:
    void begin(const std::string& url);
    void finish(HttpOutcome outcome, std::string error);
    void transferEnded(CURLcode code);
    void endTooLarge();
    void releaseHop();
    static size_t receive(char* data, size_t size, size_t count, void* self) noexcept;
    static curl_socket_t openSocket(void* self, curlsocktype purpose, curl_sockaddr* address) noexcept;

    std::string url_;
    bool post_ = false;
    std::string postBody_;
    Options options_;
    std::chrono::steady_clock::time_point started_;
    int redirects_ = 0;
    bool begun_ = false;
    AllowedHosts allowed_;
    std::string caBundle_;
    std::string contentType_;
    bool hopIsLoopback_ = true;

    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    CURLU* hopUrl_ = nullptr;
    curl_slist* headers_ = nullptr;
    curl_slist* resolve_ = nullptr;
    bool attached_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};

    std::string body_;
    bool bodyLost_ = false;  // set by the body callback, read after the transfer
    std::atomic<int64_t> received_{0};
    std::atomic<bool> cancelled_{false};
    bool tooLarge_ = false;
    std::atomic<bool> done_{false};
    HttpOutcome outcome_ = HttpOutcome::IN_PROGRESS;
    long status_ = 0;
    std::string error_;
};

}  // namespace OskUtils::Data::API
