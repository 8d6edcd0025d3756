#pragma once
#include <string>

namespace OskUtils::Data {

// Where the settings save file lives: the product's SAVEFILE_FOLDER_NAME and
// SETTINGS_FILE_NAME.
struct SettingsFileLocation {
    std::string folder = "UNDEFINED";
    std::string fileName = "UNDEFINED";

    // From the product configuration object when it has woken, else from the same keys
    // of the volume's product.json.
    static SettingsFileLocation fromProduct();
};

}  // namespace OskUtils::Data
