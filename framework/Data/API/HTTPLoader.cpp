/*
 * Wraps one HttpRequest in a routine that polls it once a frame and then reports through
 * LoadComplete. The request is created in load, not in the constructor, so url and formData can
 * still be changed before that.
 */
#include "framework/Data/API/HTTPLoader.h"

#include "framework/Common/Logging/OSKLogger.h"
#include "framework/Common/RandomInt.h"

namespace OskUtils::Data::API {

using Common::Logging::OSKLogger;

HTTPLoader::HTTPLoader(const std::string& address) : url(withCacheBuster(address)) {}

HTTPLoader::HTTPLoader(const std::string& address, FormFields data)
    : formData(std::move(data)), url(withCacheBuster(address)) {}

std::string HTTPLoader::withCacheBuster(const std::string& address) {
    // Read at construction: switching forceNoCache later does not alter existing loaders.
    if (!forceNoCache) return address;
    return address + (address.find('?') == std::string::npos ? "?r=" : "&r=") + std::to_string(Common::randomInt(1, 10000));
}

engine::Routine HTTPLoader::load() {
    // Null when no shared_ptr owns the loader; then the caller must keep it alive.
    std::shared_ptr<HTTPLoader> keepAlive = weak_from_this().lock();
    co_await engine::waitForEndOfFrame();
    loader = formData ? std::make_unique<HttpRequest>(url, *formData, HttpRequest::Options{})
                      : std::make_unique<HttpRequest>(url, HttpRequest::Options{});
    while (!loader->poll()) co_await engine::nextFrame();
    co_await engine::waitForSeconds(0.5);
    if (LoadComplete.empty()) co_return;
    HTTPResult result;
    if (loader->outcome() == HttpOutcome::SUCCESS) {
        result.content = loader->text();
        result.bytes = loader->bytes();
    } else {
        result.error = loader->error();
        // A failed request may still carry an answer, such as an error page; its bytes are passed
        // on beside the error.
        if (!loader->text().empty()) result.bytes = loader->bytes();
    }
    LoadComplete.invoke(*this, result);
}

void HTTPLoader::dispatchEvent(const HttpRequest& _loader) {
    if (LoadComplete.empty()) {
        OSKLogger::LogWarning("HTTPLoeader will not dispatch event, no listeners!");
        return;
    }
    // Unlike load, this fills content and bytes whatever the outcome.
    HTTPResult result{_loader.text(), _loader.error(), _loader.bytes()};
    LoadComplete.invoke(*this, result);
}

}  // namespace OskUtils::Data::API
