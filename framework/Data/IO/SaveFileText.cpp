#include "framework/Data/IO/SaveFileText.h"

namespace OskUtils::Data::IO {

std::string SaveFileText::write(const nlohmann::json& content) {
    // Text flags may hold bytes that are not UTF-8; they must not stop the write.
    return content.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> SaveFileText::read(const std::string& text) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

}  // namespace OskUtils::Data::IO
