#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace OskUtils::Data::IO {

// Standard Base64 with padding, over raw bytes held in a std::string.
class Base64 {
public:
    static std::string encode(std::string_view bytes);
    // nullopt when the text is not well-formed Base64 (bad characters, bad padding,
    // trailing bits). Whitespace between groups is ignored.
    static std::optional<std::string> decode(std::string_view text);
};

}  // namespace OskUtils::Data::IO
