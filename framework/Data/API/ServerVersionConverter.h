#pragma once
#include <nlohmann/json.hpp>

#include "framework/Data/API/ServerVersion.h"

namespace OskUtils::Data::API {

// Reads the "Data" object of a version answer tolerantly: what is missing or unreadable
// stays empty (no version, no address, size 0), so IsValid() tells whether it can be used.
class ServerVersionConverter {
public:
    static ServerVersion Read(const nlohmann::json& data);
    static nlohmann::json Write(const ServerVersion& version);
};

}  // namespace OskUtils::Data::API
