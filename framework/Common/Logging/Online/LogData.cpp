/*
 * Builds the records of an upload and turns a batch of them into JSON text. Make adds the process
 * id, the time and a nonce to what the caller passes, toJson maps one record to an object, and
 * toJsonText gathers those objects under "logs".
 */
#include "framework/Common/Logging/Online/LogData.h"

#include <unistd.h>

#include <chrono>
#include <random>

namespace OskUtils::Common::Logging::Online {

LogData LogData::Make(std::string uuid, std::string productID, std::string message, std::vector<std::string> tags,
                      LogLevel level, std::string stackTrace) {
    LogData data;
    data.uuid = std::move(uuid);
    data.productID = std::move(productID);
    data.message = std::move(message);
    data.tags = std::move(tags);
    data.level = level;
    data.stackTrace = std::move(stackTrace);
    data.PID = int32_t(getpid());
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // Whole seconds cut to 32 bits, a range that lasts until January 2038.
    data.timestamp = int32_t(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    data.NOnce = NewNonce();
    return data;
}

std::string LogData::NewNonce() {
    // Seed and generator are local to the call, so threads share no state and need no lock.
    std::random_device seed;
    std::mt19937 generator(seed());
    return std::to_string(std::uniform_int_distribution<int32_t>(0, 2147483646)(generator));
}

nlohmann::ordered_json LogData::toJson() const {
    // ordered_json keeps insertion order, so the order of these assignments is the order in the
    // text.
    nlohmann::ordered_json out;
    out["uuid"] = uuid;
    out["productID"] = productID;
    out["message"] = message;
    out["tags"] = tags;
    out["level"] = int(level);
    out["stackTrace"] = stackTrace;
    out["PID"] = PID;
    out["timestamp"] = timestamp;
    out["NOnce"] = NOnce;
    out["Version"] = Version;
    return out;
}

std::string LogDataContainer::toJsonText() const {
    // Made an array explicitly, so that an empty batch gives [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LogData& record : logs) list.push_back(record.toJson());
    nlohmann::ordered_json batch;
    batch["logs"] = std::move(list);
    // Invalid UTF-8 in a message must not lose the batch.
    return batch.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace OskUtils::Common::Logging::Online
