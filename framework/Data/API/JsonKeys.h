#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace OskUtils::Data::API {

// API answers are read with keys in any letter case ("Version", "version").
// The member of `object` under `key`, or nullptr.
const nlohmann::json* findKey(const nlohmann::json& object, const std::string& key);

}  // namespace OskUtils::Data::API
