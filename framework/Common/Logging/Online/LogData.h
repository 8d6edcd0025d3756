#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/Common/Logging/Online/LogLevel.h"

namespace OskUtils::Common::Logging::Online {

// One uploaded record; its JSON members keep this order.
struct LogData {
    std::string uuid;
    std::string productID;
    std::string message;
    std::vector<std::string> tags;
    LogLevel level = LogLevel::INFO;
    std::string stackTrace;
    int32_t PID = 0;
    int32_t timestamp = 0;  // whole seconds since 1970-01-01 UTC
    std::string NOnce;
    std::string Version = "1.0.0";

    // Process id, the time now and a fresh nonce.
    static LogData Make(std::string uuid, std::string productID, std::string message, std::vector<std::string> tags,
                        LogLevel level, std::string stackTrace);
    static std::string NewNonce();

    nlohmann::ordered_json toJson() const;
};

// One batch: {"logs":[…]}.
struct LogDataContainer {
    std::vector<LogData> logs;

    std::string toJsonText() const;
};

}  // namespace OskUtils::Common::Logging::Online
