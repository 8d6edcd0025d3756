#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Core/Routine.h"
#include "framework/Data/API/APIResponse.h"
#include "framework/Data/API/HttpRequest.h"
#include "framework/Data/API/ServerVersion.h"

namespace OskUtils::Data::API {

// Asks the maker's API server for data in its JSON envelope. Requests run as routines on
// the main thread; every outcome reaches the callback, failures as ERROR responses.
class APIClient {
public:
    template <class T>
    using Callback = std::function<void(APIResponse<T>)>;

    static APIClient& Instance();

    // The configured "apiBase" of the product's network settings, without a trailing "/".
    static std::string BASE_URL();

    // `timeout` in seconds.
    void GetAppVersion(const std::string& packageName, Callback<ServerVersion> callback, double timeout);

    template <class T>
    engine::Routine SendGetRequestRoutine(std::string method, Callback<T> callback, double timeout);

    // Requests are limited in whole seconds: the nearest, halves to the even one; 0 leaves
    // the product's deadline (RequestLimits), so that no request waits for ever.
    static long requestTimeLimit(double timeoutSeconds);

private:
    APIClient() = default;
    static void logFailure(const HttpRequest& request);
    static void logUnreadable(const HttpRequest& request, const std::exception& error);

    template <class T>
    static APIResponse<T> answerOf(const HttpRequest& request);
};

template <class T>
engine::Routine APIClient::SendGetRequestRoutine(std::string method, Callback<T> callback, double timeout) {
    auto request = std::make_unique<HttpRequest>(BASE_URL() + "/" + method,
                                                 HttpRequest::Options{.timeoutMs = requestTimeLimit(timeout) * 1000});
    while (!request->poll()) co_await engine::nextFrame();
    APIResponse<T> response = answerOf<T>(*request);
    request.reset();
    if (callback) callback(std::move(response));
}

template <class T>
APIResponse<T> APIClient::answerOf(const HttpRequest& request) {
    if (request.outcome() != HttpOutcome::SUCCESS) {
        logFailure(request);
        return APIResponse<T>::Failure(request.error().empty() ? "Unknown error" : request.error());
    }
    try {
        return APIResponse<T>::Parse(request.text());
    } catch (const std::exception& error) {
        // The caller still hears of it: a check that is never answered would wait forever.
        logUnreadable(request, error);
        return APIResponse<T>::Failure(error.what());
    }
}

}  // namespace OskUtils::Data::API
