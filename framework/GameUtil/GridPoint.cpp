/*
 * Converts grid points to text and back. parseRaw() splits at the first comma and needs both
 * halves to pass parseInt(), so it reads back the raw form of ToString() but rejects the bracketed
 * one.
 */
#include "framework/GameUtil/GridPoint.h"

#include <charconv>

#include "framework/Common/Exceptions.h"

namespace OskUtils::GameUtil {

namespace {
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::optional<int> parseInt(std::string_view s) {
    s = trimmed(s);
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stripped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end check rejects leftovers: in 1,2,3 the second half is 2,3 and parsing stops at its
    // comma. A number too large for int fails through error.
    if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}
}  // namespace

std::string GridPoint::ToString(bool raw) const {
    std::string text = std::to_string(x) + "," + std::to_string(y);
    return raw ? text : "(" + text + ")";
}

GridPoint GridPoint::parseRaw(const std::string& raw) {
    const auto comma = raw.find(',');
    if (comma != std::string::npos) {
        std::string_view text(raw);
        auto px = parseInt(text.substr(0, comma)), py = parseInt(text.substr(comma + 1));
        if (px && py) return {*px, *py};
    }
    throw Common::ArgumentException("Not a grid point: '" + raw + "' (expected x,y)", "raw");
}

}  // namespace OskUtils::GameUtil
