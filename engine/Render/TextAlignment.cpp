/*
 * Converts alignments to and from their option names through the one table of enumEntries(), and
 * into the factors by which text drawing shares out the free space.
 */
#include "engine/Render/TextAlignment.h"

namespace engine {

// `out` keeps its old value when no name matches.
bool parseTextAlignment(const std::string& name, TextAlignment& out) {
    for (auto& [n, v] : enumEntries(TextAlignment{}))
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

const char* textAlignmentName(TextAlignment a) {
    for (auto& [n, v] : enumEntries(TextAlignment{}))
        if (v == a) return n;
    // Reached only by a value outside the table, such as a cast integer.
    return "TopLeft";
}

float horizontalFactor(TextAlignment a) {
    switch (a) {
        case TextAlignment::TopLeft:
        case TextAlignment::Left:
        case TextAlignment::BottomLeft: return 0;
        case TextAlignment::Top:
        case TextAlignment::Center:
        case TextAlignment::Bottom: return 0.5f;
        default: return 1;
    }
}

float verticalFactor(TextAlignment a) {
    switch (a) {
        case TextAlignment::TopLeft:
        case TextAlignment::Top:
        case TextAlignment::TopRight: return 0;
        case TextAlignment::Left:
        case TextAlignment::Center:
        case TextAlignment::Right: return 0.5f;
        default: return 1;
    }
}

}  // namespace engine
