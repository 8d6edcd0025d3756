#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "framework/Data/API/VersionNumber.h"

namespace OskUtils::Data::API {

// The newest published version of a product, as the API server gives it.
struct ServerVersion {
    std::optional<VersionNumber> Version;
    std::optional<std::string> URL;
    int64_t Size = 0;
    // Hex SHA-256 of the package; a downloaded package without a match is never used.
    std::optional<std::string> SHA256;

    bool IsValid() const { return Version.has_value() && URL.has_value() && Size > 0; }
};

}  // namespace OskUtils::Data::API
