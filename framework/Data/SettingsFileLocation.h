#pragma once
#include <string>

namespace OskUtils::Data {

// Where the settings save file lives: the product's save-file folder name and settings
// file name ("saveFileFolderName" and "settingsFileName" of the volume's product.json).
struct SettingsFileLocation {
    std::string folder = "UNDEFINED";
    std::string fileName = "UNDEFINED";

    static SettingsFileLocation fromProduct();
};

}  // namespace OskUtils::Data
