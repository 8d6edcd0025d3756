/*
 * Stores small values as one Base64 file per key. Every access goes through pathOf, which turns
 * the name into a file name or throws, so a bad name reaches the caller as a FormatException while
 * file trouble is only logged or answered with the default.
 */
#include "framework/Data/IO/AndroidSecondaryStorage.h"

#include <algorithm>
#include <fstream>

#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "framework/Data/FormatException.h"
#include "framework/Data/IO/Base64.h"
#include "framework/Data/IO/FileAccess.h"
#include "framework/Data/StringUtils.h"

namespace OskUtils::Data::IO {

namespace {
// Dots and slashes are missing from this set on purpose: they are what could turn a key into a
// path to another folder.
bool allowed(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}
}  // namespace

std::filesystem::path AndroidSecondaryStorage::GetStoragePath() { return engine::Application::persistentDataPath(); }

bool AndroidSecondaryStorage::IsAlphanumeric(const std::string& input) {
    return !input.empty() && std::all_of(input.begin(), input.end(), allowed);
}

// "save slot 1" becomes save_slot_1, and "a/b" throws. Since blanks turn into "_", "my key" and
// "my_key" share one file.
std::filesystem::path AndroidSecondaryStorage::pathOf(const std::string& name) {
    std::string key = StringUtils::replaceAll(StringUtils::trim(name), " ", "_");
    if (!IsAlphanumeric(key))
        throw FormatException("The key name '" + name + "' contains non-alphanumeric characters. It must only contain A-Z, a-z, 0-9.");
    return GetStoragePath() / key;
}

void AndroidSecondaryStorage::SetKey(const std::string& name, const std::string& value) {
    std::filesystem::path path = pathOf(name);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    try {
        // Base64 lets a value hold any bytes, line breaks and zeros included.
        FileAccess::writeAtomically(path, Base64::encode(value));
    } catch (const std::exception& e) {
        engine::Console::logError("Failed to write file " + path.string() + ": " + e.what());
    }
}

// A missing file gives the default silently, an unreadable or undecodable one also logs an error.
// The result alone does not tell a stored value from the default; Exists answers whether there is
// a file.
std::string AndroidSecondaryStorage::GetKey(const std::string& name, const std::string& defaultValue) {
    std::filesystem::path path = pathOf(name);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return defaultValue;
    std::optional<std::string> content = FileAccess::readAll(path);
    if (!content) {
        engine::Console::logError("Failed to read file " + path.string() + ": the file cannot be read");
        return defaultValue;
    }
    std::optional<std::string> value = Base64::decode(*content);
    if (!value) {
        engine::Console::logError("Failed to decode Base64 content from " + path.string() + ": the content is not Base64");
        return defaultValue;
    }
    return *value;
}

bool AndroidSecondaryStorage::Exists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::exists(pathOf(name), ec);
}

}  // namespace OskUtils::Data::IO
