/*
 * Gives typed access to one member of a JSON object: the readers turn whatever type is stored into
 * text, int, float or bool, and the assignments write a value back. The readers look the member up
 * again through node() at each call, so they see the latest assignment. Assignments end in the
 * JSON overload, which changes the object in memory; reaching a store is left to the owner of the
 * content. A node holds a pointer to that content and must not outlive it.
 */
#include "framework/Data/IO/SaveFileNode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "framework/Data/StringUtils.h"

namespace OskUtils::Data::IO {

namespace {
// Floats are kept as the double of their shortest text, so that 0.126f is written as
// 0.126 and reads back as the same float.
double plainDouble(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return double(value);
    double result = 0;
    std::from_chars(text, end, result);
    return result;
}

// Casting a double that does not fit an int is undefined, so the limits are tested before the
// cast: 3e9 gives 2147483647, -2.7 gives -2 and NaN gives 0.
int clampToInt(double value) {
    if (std::isnan(value)) return 0;
    value = std::trunc(value);
    if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(value);
}

// The whole trimmed text must be a number. For "12px" from_chars stops after 12, so this returns
// false although `result` already holds 12; callers must test the return value. from_chars accepts
// no leading plus, hence its removal.
bool parseNumber(const std::string& text, double& result) {
    std::string t = StringUtils::trim(text);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), result);
    return !t.empty() && ec == std::errc() && end == t.data() + t.size();
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}
}  // namespace

const nlohmann::json* SaveFileNode::node() const {
    auto it = content_->find(key_);
    return it == content_->end() ? nullptr : &*it;
}

std::string SaveFileNode::asString() const {
    const nlohmann::json* n = node();
    if (!n || n->is_null()) return "";
    if (n->is_string()) return n->get<std::string>();
    return n->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int SaveFileNode::asInt() const {
    const nlohmann::json* n = node();
    if (!n) return 0;
    if (n->is_number_integer()) {
        // Unsigned values are handled first, because one above the int64_t maximum would turn
        // negative when read as int64_t and clamp to the wrong end.
        if (n->is_number_unsigned()) return int(std::min<uint64_t>(n->get<uint64_t>(), uint64_t(std::numeric_limits<int>::max())));
        return int(std::clamp<int64_t>(n->get<int64_t>(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    if (n->is_number()) return clampToInt(n->get<double>());
    if (n->is_boolean()) return n->get<bool>() ? 1 : 0;
    if (n->is_string()) {
        double value = 0;
        return parseNumber(n->get<std::string>(), value) ? clampToInt(value) : 0;
    }
    return 0;
}

float SaveFileNode::asFloat() const {
    const nlohmann::json* n = node();
    if (!n) return 0;
    if (n->is_number()) return float(n->get<double>());
    if (n->is_boolean()) return n->get<bool>() ? 1.0f : 0.0f;
    if (n->is_string()) {
        double value = 0;
        return parseNumber(n->get<std::string>(), value) ? float(value) : 0.0f;
    }
    return 0;
}

bool SaveFileNode::asBool() const {
    const nlohmann::json* n = node();
    if (!n) return false;
    if (n->is_boolean()) return n->get<bool>();
    if (n->is_number()) return n->get<double>() != 0;
    if (n->is_string()) {
        std::string text = lower(StringUtils::trim(n->get<std::string>()));
        double value = 0;
        // "TRUE" and "1" read as true; "0" and "yes" read as false.
        return text == "true" || (parseNumber(text, value) && value != 0);
    }
    return false;
}

SaveFileNode& SaveFileNode::operator=(const std::string& value) { return *this = nlohmann::json(value); }
// Without this overload a string literal would convert to bool and be stored as true. `value` must
// not be null.
SaveFileNode& SaveFileNode::operator=(const char* value) { return *this = nlohmann::json(std::string(value)); }
SaveFileNode& SaveFileNode::operator=(int value) { return *this = nlohmann::json(value); }
SaveFileNode& SaveFileNode::operator=(float value) {
    // JSON has no NaN or infinity, and the library would write null for them, so 0.0 is stored
    // instead.
    return *this = std::isfinite(value) ? nlohmann::json(plainDouble(value)) : nlohmann::json(0.0);
}
SaveFileNode& SaveFileNode::operator=(double value) {
    return *this = std::isfinite(value) ? nlohmann::json(value) : nlohmann::json(0.0);
}
SaveFileNode& SaveFileNode::operator=(bool value) { return *this = nlohmann::json(value); }
SaveFileNode& SaveFileNode::operator=(const nlohmann::json& value) {
    (*content_)[key_] = value;
    return *this;
}

}  // namespace OskUtils::Data::IO
