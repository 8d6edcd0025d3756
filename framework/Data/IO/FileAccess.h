#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace OskUtils::Data::IO {

// Whole-file reads and writes for the stores.
class FileAccess {
public:
    // The file's bytes; nullopt when it cannot be read.
    static std::optional<std::string> readAll(const std::filesystem::path& path);
    // Writes a sibling temporary file, syncs it and renames it over `path`, so that a
    // crash leaves either the old or the new file, never a part of one. Throws
    // IOException naming the path and the reason.
    static void writeAtomically(const std::filesystem::path& path, const std::string& text);
};

}  // namespace OskUtils::Data::IO
