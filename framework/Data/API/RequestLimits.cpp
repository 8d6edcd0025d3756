/*
 * Reads four limits from a product's JSON, checking each on its own so that one bad value falls
 * back to its default without disturbing the others. Complaints pass through a process-wide set
 * guarded by a mutex, which holds back repeats until it is cleared.
 */
#include "framework/Data/API/RequestLimits.h"

#include <cstdint>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"

namespace OskUtils::Data::API {

using engine::Console;

namespace {
// Every request reads the limits; a bad value is worth one line, not one per request.
std::mutex reportedLock;
std::set<std::string> reported;

void reportOnce(const std::string& line) {
    std::lock_guard<std::mutex> guard(reportedLock);
    // The whole line is the key, so a different bad value for the same field is logged again.
    if (reported.insert(line).second) Console::logError(line);
}

template <class T>
T positiveWhole(const nlohmann::json& network, const char* key, T fallback, const std::string& productFile) {
    auto it = network.find(key);
    if (it == network.end()) return fallback;
    // Negative, fractional and quoted numbers fail the unsigned test, and 0 fails the next. The
    // ceiling, 2147483647 * 1024 = 2199023254528, is itself accepted and fits int64_t. So 30000
    // passes, while -5 and 1.5 are reported.
    if (it->is_number_unsigned() && it->get<uint64_t>() > 0 && it->get<uint64_t>() <= uint64_t(INT32_MAX) * 1024)
        return T(it->get<int64_t>());
    reportOnce(productFile + ": \"network\".\"" + key + "\" is not a positive whole number (" + it->dump() +
               "); using " + std::to_string(fallback));
    return fallback;
}
}  // namespace

void RequestLimits::forgetReports() {
    std::lock_guard<std::mutex> guard(reportedLock);
    reported.clear();
}

RequestLimits RequestLimits::fromProduct(const std::string& productFile) {
    RequestLimits limits;
    const nlohmann::json* product = engine::Resources::contentJson(productFile);
    // A product or section that is missing or not an object gives all defaults, with no report
    // from here.
    if (!product || !product->is_object()) return limits;
    auto network = product->find("network");
    if (network == product->end() || !network->is_object()) return limits;
    limits.timeoutMs = positiveWhole<long>(*network, "requestTimeoutMs", DEFAULT_TIMEOUT_MS, productFile);
    limits.maxAnswerBytes = positiveWhole<int64_t>(*network, "maxAnswerBytes", DEFAULT_MAX_ANSWER_BYTES, productFile);
    limits.downloadTimeoutMs = positiveWhole<long>(*network, "downloadTimeoutMs", DEFAULT_DOWNLOAD_TIMEOUT_MS, productFile);
    limits.maxDownloadBytes = positiveWhole<int64_t>(*network, "maxDownloadBytes", DEFAULT_MAX_DOWNLOAD_BYTES, productFile);
    return limits;
}

}  // namespace OskUtils::Data::API
