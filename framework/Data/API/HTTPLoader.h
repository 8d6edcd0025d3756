#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Core/Event.h"
#include "engine/Core/Routine.h"
#include "framework/Data/API/HTTPResult.h"
#include "framework/Data/API/HttpRequest.h"

namespace OskUtils::Data::API {

// Fetches one address (GET, or POST of form fields) in a routine on the main thread and
// hands the outcome to its listeners. Keep the loader alive while its routine runs; one
// owned by a shared_ptr keeps itself alive.
class HTTPLoader : public std::enable_shared_from_this<HTTPLoader> {
public:
    using LoadCompleteListener = std::function<void(HTTPLoader&, const HTTPResult&)>;

    static inline bool forceNoCache = false;

    explicit HTTPLoader(const std::string& address);
    HTTPLoader(const std::string& address, FormFields data);

    engine::Event<HTTPLoader&, const HTTPResult&> LoadComplete;
    std::optional<FormFields> formData;
    std::string url;
    std::unique_ptr<HttpRequest> loader;

    const std::string& address() const { return url; }
    int64_t loadedBytes() const { return loader ? loader->bytesReceived() : 0; }

    // The caller starts it on one of its components.
    engine::Routine load();
    // Raises LoadComplete with what the finished request `_loader` got.
    void dispatchEvent(const HttpRequest& _loader);

private:
    static std::string withCacheBuster(const std::string& address);
};

}  // namespace OskUtils::Data::API
