/*
 * Builds the API server's address from product.json and starts version requests as coroutines on a
 * temporary object. GetAppVersion() passes the request routine to StandaloneCoroutineHelper, and
 * the template code in the header polls it, then uses the log functions here when a request fails
 * or its answer cannot be read.
 */
#include "framework/Data/API/APIClient.h"

#include <cmath>

#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"
#include "framework/Common/Logging/OSKLogger.h"
#include "framework/Common/StandaloneCoroutineHelper.h"

namespace OskUtils::Data::API {

using Common::Logging::OSKLogger;
using engine::Console;

APIClient& APIClient::Instance() {
    static APIClient* instance = new APIClient();  // lives for the process
    return *instance;
}

// A missing level or a value of the wrong type counts as not set: it is logged and gives an empty
// string rather than an exception. Callers add their own "/", which is why all trailing ones are
// stripped.
std::string APIClient::BASE_URL() {
    const nlohmann::json* product = engine::Resources::contentJson("product.json");
    const nlohmann::json* base = nullptr;
    if (product && product->is_object()) {
        auto network = product->find("network");
        if (network != product->end() && network->is_object()) {
            auto it = network->find("apiBase");
            if (it != network->end() && it->is_string()) base = &*it;
        }
    }
    if (!base) {
        OSKLogger::LogError("product.json: \"network\".\"apiBase\" is not set; the API server cannot be asked");
        return "";
    }
    std::string url = base->get<std::string>();
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

long APIClient::requestTimeLimit(double timeoutSeconds) {
    // Written as a negation so that NaN also gives 0.
    if (!(timeoutSeconds > 0)) return 0;
    // 2.5 becomes 2 and 3.5 becomes 4; 0.4 becomes 0 and so falls back to the product's deadline
    // as well.
    return long(std::nearbyint(timeoutSeconds));  // the default rounding: halves to even
}

void APIClient::GetAppVersion(const std::string& packageName, Callback<ServerVersion> callback, double timeout) {
    OSKLogger::Log("Checking version number for package: " + packageName);
    Common::StandaloneCoroutineHelper::StartCoroutine(
        SendGetRequestRoutine<ServerVersion>("Products/Version/" + packageName, std::move(callback), timeout),
        "API_VERSION_CHECK", Common::StandaloneCoroutineHelper::DestroyMode::DELAYED, false);
}

void APIClient::logFailure(const HttpRequest& request) {
    Console::logError("API request failed: " + request.error());
    Console::logError("API response: " + request.text());
    Console::logError(std::string("State: ") + outcomeName(request.outcome()));
}

void APIClient::logUnreadable(const HttpRequest& request, const std::exception& error) {
    OSKLogger::LogError(request.url() + ": the answer is not an API envelope: " + error.what());
}

}  // namespace OskUtils::Data::API
