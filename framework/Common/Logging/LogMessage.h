/*
 * Turns whatever a caller logs into text at construction, so later readers see either a string or
 * a missing message.
 */
#pragma once
#include <concepts>
#include <cstddef>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace OskUtils::Common::Logging {

template <class T>
concept Streamable = requires(std::ostream& out, const T& value) { out << value; };

// Any value a caller logs, kept as its text; a missing message prints as "null".
class LogMessage {
public:
    LogMessage(std::nullptr_t) {}
    // A null pointer leaves the message missing, whereas "" is a present but empty text.
    LogMessage(const char* text) {
        if (text) text_ = text;
    }
    LogMessage(std::string text) : text_(std::move(text)) {}
    LogMessage(std::string_view text) : text_(std::string(text)) {}
    LogMessage(bool value) : text_(value ? "True" : "False") {}
    // Text-like values and bool are kept out, leaving them to the constructors above; 42 is
    // streamed to "42".
    template <Streamable T>
        requires(!std::convertible_to<T, std::string_view> && !std::same_as<T, bool>)
    LogMessage(const T& value) {
        std::ostringstream out;
        out << value;
        text_ = out.str();
    }

    bool isMissing() const { return !text_.has_value(); }
    std::string text() const { return text_.value_or("null"); }

private:
    std::optional<std::string> text_;
};

}  // namespace OskUtils::Common::Logging
