#pragma once
#include <string>

#include "engine/Core/Math.h"
#include "engine/Render/Affine2D.h"
#include "engine/Render/TextLayout.h"
#include "engine/Render/TextStyle.h"

namespace engine {

class DrawContext;

// What drawing a text came to.
struct TextResult {
    float fontSize = 0;  // the size used, in the style's units (the best fit's choice)
    int lineCount = 0;
    Vector2 size;        // of the laid-out text, in local units
    bool fits = true;    // inside the rectangle
};

// The drawing shared by world text and UI text: `text` in `style` inside `box` (local
// coordinates, y up), which `toScreen` maps to output pixels. A font size of 1 is
// `unitsPerSize` local units tall (0.1 world units for world text, 1 reference pixel for
// UI text). A box of width 0 holds one unwrapped block aligned around its position.
namespace TextDrawing {
TextResult draw(DrawContext& context, const std::string& text, const TextStyle& style, const Rect& box,
                const Affine2D& toScreen, float unitsPerSize);
// The same measurement without drawing.
TextResult measure(const std::string& text, const TextStyle& style, const Rect& box, float pixelsPerUnit, float unitsPerSize);
// The layout at the size `style` (or its best fit) gives for a box of `boxPixels`; it
// stays valid until the next trimCache().
const TextLayout& layout(const std::string& text, const TextStyle& style, Vector2 boxPixels, float pixelsPerSize, float& chosenSize);
// Drops rendered lines that have not been drawn for a while.
void trimCache();
size_t cachedLines();
}  // namespace TextDrawing

}  // namespace engine
