/*
 * Looks up the three values that encrypting and signing need, trying the environment first and
 * product.json second. The result is all three or nothing, so a caller never gets a partly filled
 * set.
 */
#include "framework/Common/Logging/Online/OnlineLoggerSecrets.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"

namespace OskUtils::Common::Logging::Online {

namespace {
std::optional<std::string> setting(const char* variable, const char* field) {
    // A variable that is set but empty counts as unset and falls through to the file.
    if (const char* value = std::getenv(variable); value && *value) return std::string(value);
    const nlohmann::json* product = engine::Resources::contentJson("product.json");
    if (product && product->is_object()) {
        auto secrets = product->find("secrets");
        if (secrets != product->end() && secrets->is_object()) {
            auto value = secrets->find(field);
            // A value that is not a JSON string is treated as missing.
            if (value != secrets->end() && value->is_string()) return value->get<std::string>();
        }
    }
    engine::Console::logError(std::string("product.json: secrets.") + field + " is not set (nor " + variable +
                              "); online logging stays off");
    return std::nullopt;
}
}  // namespace

std::optional<OnlineLoggerSecrets> OnlineLoggerSecrets::configured() {
    auto key = setting(KEY_ENV, "onlineLogKey");
    auto iv = setting(IV_ENV, "onlineLogIV");
    auto secret = setting(SECRET_ENV, "onlineLogSignatureSecret");
    // Tested after all three lookups, so one run reports every missing field.
    if (!key || !iv || !secret) return std::nullopt;
    return OnlineLoggerSecrets{*key, *iv, *secret};
}

}  // namespace OskUtils::Common::Logging::Online
