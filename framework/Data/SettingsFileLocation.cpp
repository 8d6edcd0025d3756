/*
 * Works out the folder and file name of the settings file, from the live product configuration if
 * there is one and otherwise from product.json.
 */
#include "framework/Data/SettingsFileLocation.h"

#include <nlohmann/json.hpp>

#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"
#include "framework/Interface/Startup/ProductConfig.h"

namespace OskUtils::Data {

namespace {
std::string textField(const nlohmann::json& product, const char* field, const std::string& fallback) {
    auto it = product.find(field);
    // An absent field falls back silently; one that is present but empty or not a text is logged
    // first.
    if (it == product.end()) return fallback;
    if (!it->is_string() || it->get<std::string>().empty()) {
        engine::Console::logError(std::string("product.json: ") + field + " must be a non-empty text; using \"" + fallback + "\".");
        return fallback;
    }
    return it->get<std::string>();
}
}  // namespace

SettingsFileLocation SettingsFileLocation::fromProduct() {
    SettingsFileLocation location;
    // These two values are taken as they are, without the checks textField makes.
    if (const Interface::ProductConfig* config = Interface::ProductConfig::getInstance()) {
        location.folder = config->SAVEFILE_FOLDER_NAME;
        location.fileName = config->SETTINGS_FILE_NAME;
        return location;
    }
    const nlohmann::json* product = engine::Resources::contentJson("product.json");
    // Without a readable product object both names stay "UNDEFINED".
    if (!product || !product->is_object()) return location;
    location.folder = textField(*product, "SAVEFILE_FOLDER_NAME", location.folder);
    location.fileName = textField(*product, "SETTINGS_FILE_NAME", location.fileName);
    return location;
}

}  // namespace OskUtils::Data
