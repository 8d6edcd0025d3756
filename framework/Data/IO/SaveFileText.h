#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace OskUtils::Data::IO {

// The plain text form of a save file's content: one JSON object, compact, keys sorted.
class SaveFileText {
public:
    static std::string write(const nlohmann::json& content);
    // nullopt unless the text is a JSON object.
    static std::optional<nlohmann::json> read(const std::string& text);
};

}  // namespace OskUtils::Data::IO
