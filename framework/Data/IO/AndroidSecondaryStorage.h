#pragma once
#include <filesystem>
#include <string>

namespace OskUtils::Data::IO {

// One small file per key in the persistent data folder, holding the Base64 of the value.
// Key names are trimmed, blanks become "_", and only A-Z, a-z, 0-9, "_" and "-" remain
// allowed, so a name can never reach outside the folder.
class AndroidSecondaryStorage {
public:
    // FormatException for a name with other characters; a write failure is a console error.
    static void SetKey(const std::string& name, const std::string& value);
    // defaultValue when the file is missing, unreadable or not Base64.
    static std::string GetKey(const std::string& name, const std::string& defaultValue);
    static bool Exists(const std::string& name);
    static bool IsAlphanumeric(const std::string& input);
    static std::filesystem::path GetStoragePath();

private:
    static std::filesystem::path pathOf(const std::string& name);
};

}  // namespace OskUtils::Data::IO
