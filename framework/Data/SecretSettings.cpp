/*
 * Finds the save-file key, trying the environment first and the secrets section of product.json
 * second, and checks it before handing it out. Both lookups answer nullopt when they have no
 * value, so the second runs just when the first found nothing. The text naming the source travels
 * with the key, so an error can say where a malformed key came from without showing it.
 */
#include "framework/Data/SecretSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"
#include "framework/Data/IO/Crypto.h"

namespace OskUtils::Data {

namespace {
constexpr const char* PRODUCT_FILE = "product.json";

std::optional<std::string> fromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable set to empty text counts as unset, so the product's value is still tried.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> fromProduct(const char* field) {
    const nlohmann::json* product = engine::Resources::contentJson(PRODUCT_FILE);
    if (!product || !product->is_object()) return std::nullopt;
    auto secrets = product->find("secrets");
    if (secrets == product->end() || !secrets->is_object()) return std::nullopt;
    auto value = secrets->find(field);
    if (value == secrets->end()) return std::nullopt;
    // A value of the wrong type then counts as missing, so saveFileKey logs its own error after
    // this one.
    if (!value->is_string()) {
        engine::Console::logError(std::string(PRODUCT_FILE) + ": secrets." + field + " must be a text.");
        return std::nullopt;
    }
    return value->get<std::string>();
}
}  // namespace

std::optional<std::string> SecretSettings::saveFileKey() {
    std::string source = SAVE_FILE_KEY_ENV;
    std::optional<std::string> key = fromEnvironment(SAVE_FILE_KEY_ENV);
    if (!key) {
        source = std::string(PRODUCT_FILE) + ": secrets.saveFileKey";
        key = fromProduct("saveFileKey");
    }
    if (!key) {
        engine::Console::logError("No save-file key: set secrets.saveFileKey in " + std::string(PRODUCT_FILE) + " or " +
                                  SAVE_FILE_KEY_ENV + ". Settings will not be saved.");
        return std::nullopt;
    }
    // Applies to a key from either source: a malformed environment value is refused here, with no
    // second try at the product file.
    if (!IO::Crypto::isUsableKey(*key)) {
        engine::Console::logError(source + " must be 8 ASCII characters and not a weak DES key. Settings will not be saved.");
        return std::nullopt;
    }
    return key;
}

}  // namespace OskUtils::Data
