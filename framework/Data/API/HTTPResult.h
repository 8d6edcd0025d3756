#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace OskUtils::Data::API {

// What a finished load hands to its listeners; `error` is "" on success.
struct HTTPResult {
    std::string content;
    std::string error;
    std::optional<std::vector<uint8_t>> bytes;
};

}  // namespace OskUtils::Data::API
