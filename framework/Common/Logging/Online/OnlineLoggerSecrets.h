#pragma once
#include <optional>
#include <string>

namespace OskUtils::Common::Logging::Online {

// The cipher key, the initialisation vector and the signature secret of the uploads: the
// "secrets" section of product.json (onlineLogKey, onlineLogIV, onlineLogSignatureSecret),
// each overridable from the environment. Never logged; a bad value is named by its field.
struct OnlineLoggerSecrets {
    static constexpr const char* KEY_ENV = "OSK_ONLINE_LOG_KEY";
    static constexpr const char* IV_ENV = "OSK_ONLINE_LOG_IV";
    static constexpr const char* SECRET_ENV = "OSK_ONLINE_LOG_SECRET";

    std::string key;     // Base64 of 32 bytes
    std::string iv;      // Base64 of 16 bytes
    std::string secret;  // Base64

    // nullopt, with an error line naming the field, when one is missing.
    static std::optional<OnlineLoggerSecrets> configured();
};

}  // namespace OskUtils::Common::Logging::Online
