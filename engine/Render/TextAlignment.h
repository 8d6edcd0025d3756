#pragma once
#include <array>
#include <string>
#include <utility>

namespace engine {

// Where text sits in its rectangle. The names are the option names that scenes and
// configuration files use ("Center", "TopLeft", ...).
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

inline const std::array<std::pair<const char*, TextAlignment>, 9>& enumEntries(TextAlignment) {
    static const std::array<std::pair<const char*, TextAlignment>, 9> e = {{
        {"TopLeft", TextAlignment::TopLeft}, {"Top", TextAlignment::Top}, {"TopRight", TextAlignment::TopRight},
        {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right},
        {"BottomLeft", TextAlignment::BottomLeft}, {"Bottom", TextAlignment::Bottom}, {"BottomRight", TextAlignment::BottomRight},
    }};
    return e;
}

// Case-sensitive; false for a name that is not an option.
bool parseTextAlignment(const std::string& name, TextAlignment& out);
const char* textAlignmentName(TextAlignment a);

// 0 = left, 0.5 = centre, 1 = right; and 0 = top, 0.5 = middle, 1 = bottom.
float horizontalFactor(TextAlignment a);
float verticalFactor(TextAlignment a);

}  // namespace engine
