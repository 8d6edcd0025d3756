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

}  // namespace engine
