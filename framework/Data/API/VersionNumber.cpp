/*
 * Turns dotted version text into a list of numbers and orders such lists. Parsing accepts the
 * whole text or nothing, so toString and the comparison can rely on two to four valid parts.
 */
#include "framework/Data/API/VersionNumber.h"

#include <charconv>

namespace OskUtils::Data::API {

// An empty piece fails, so "1..2" and "1.2." give nullopt, as do "1.2b" and a part too large for
// int.
std::optional<VersionNumber> VersionNumber::parse(const std::string& text) {
    std::vector<int> parts;
    size_t at = 0;
    while (true) {
        size_t dot = text.find('.', at);
        std::string piece = text.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        int value = 0;
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || value < 0) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string::npos) break;
        at = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return VersionNumber(std::move(parts));
}

std::string VersionNumber::toString() const {
    std::string out;
    for (int part : parts_) out += (out.empty() ? "" : ".") + std::to_string(part);
    return out;
}

// An absent part counts as -1, below any real part: 1.2 orders before 1.2.0, and 1.2.9 before
// 1.10.
std::strong_ordering VersionNumber::operator<=>(const VersionNumber& other) const {
    for (size_t i = 0; i < 4; ++i) {
        int mine = i < parts_.size() ? parts_[i] : -1;
        int theirs = i < other.parts_.size() ? other.parts_[i] : -1;
        if (mine != theirs) return mine <=> theirs;
    }
    return std::strong_ordering::equal;
}

}  // namespace OskUtils::Data::API
