#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace OskUtils::Data::IO {

// Stored texts that could not be read are kept beside their store before defaults
// replace them: "<store>.unreadable-<UTC date and time to the microsecond>", the newest few only.
class UnreadableCopies {
public:
    static constexpr int kept = 3;
    // Writes `stored` as a new copy beside `store` and drops the oldest beyond `kept`;
    // where it went, or nullopt when it could not be written.
    static std::optional<std::filesystem::path> keep(const std::filesystem::path& store, const std::string& stored);
};

}  // namespace OskUtils::Data::IO
