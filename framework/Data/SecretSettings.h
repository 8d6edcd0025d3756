#pragma once
#include <optional>
#include <string>

namespace OskUtils::Data {

// Build secrets of the product: the "secrets" section of the volume's product.json,
// each value overridable from the environment. Values are never logged or shown; a bad
// value is reported by its field name only.
class SecretSettings {
public:
    static constexpr const char* SAVE_FILE_KEY_ENV = "OSK_SAVE_FILE_KEY";

    // The 8-character key of the save-file cipher; nullopt (with an error line) when it
    // is missing or malformed.
    static std::optional<std::string> saveFileKey();
};

}  // namespace OskUtils::Data
