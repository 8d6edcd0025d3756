#pragma once
#include <string>

#include "engine/Core/Math.h"
#include "engine/Render/TextAlignment.h"

namespace engine {

// How a text looks; shared by world text and UI text.
struct TextStyle {
    std::string font = "LiberationSans SDF";
    float fontSize = 36;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = true;          // break lines at the rectangle's width
    float lineSpacing = 1;     // times the font's own line distance
    float outlineWidth = 0;    // as a fraction of the font size (0.1 = a tenth)
    Color outlineColor = Color::black();
    bool bestFit = false;      // the largest size in [minSize, maxSize] that fits the rectangle
    float minSize = 10, maxSize = 72;
};

// World text and UI text keep their style in fields of the same names (with their own
// defaults); these read them in one place.
template <class T>
TextStyle styleOf(const T& t) {
    TextStyle s;
    s.font = t.font;
    s.fontSize = t.fontSize;
    s.color = t.color;
    s.alignment = t.alignment;
    s.wrap = t.wrap;
    s.lineSpacing = t.lineSpacing;
    s.outlineWidth = t.outlineWidth;
    s.outlineColor = t.outlineColor;
    s.bestFit = t.bestFit;
    s.minSize = t.fontSizeMin;
    s.maxSize = t.fontSizeMax;
    return s;
}

// Lists those fields (all but the colour, which each class lists where it has it).
template <class F, class T>
void reflectTextStyle(F& f) {
    f.field("font", &T::font)
        .field("fontSize", &T::fontSize)
        .field("alignment", &T::alignment)
        .field("wrap", &T::wrap)
        .field("lineSpacing", &T::lineSpacing)
        .field("outlineWidth", &T::outlineWidth)
        .field("outlineColor", &T::outlineColor)
        .field("bestFit", &T::bestFit)
        .field("fontSizeMin", &T::fontSizeMin)
        .field("fontSizeMax", &T::fontSizeMax);
}

}  // namespace engine
