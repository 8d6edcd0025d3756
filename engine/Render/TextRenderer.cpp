/*
 * Draws a text component in the world by passing its style and its centred box to TextDrawing, and
 * keeps the result for later questions about the size used.
 */
#include "engine/Render/TextRenderer.h"

#include "engine/Core/Transform.h"
#include "engine/Render/DrawContext.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(TextRenderer);

void TextRenderer::reflect(Fields<TextRenderer>& f) {
    f.base<Renderer>()
        .field("text", &TextRenderer::text)
        .field("color", &TextRenderer::color)
        .field("rectSize", &TextRenderer::rectSize);
    reflectTextStyle<Fields<TextRenderer>, TextRenderer>(f);
}

TextStyle TextRenderer::style() const { return styleOf(*this); }

void TextRenderer::draw(DrawContext& ctx) {
    // Reads right to left: local to world, then world to screen.
    Affine2D toScreen = ctx.worldToScreen() * Affine2D::fromMatrix(transform().localToWorldMatrix());
    last_ = TextDrawing::draw(ctx, text, style(), box(), toScreen, worldUnitsPerSize);
    drawn_ = true;
}

float TextRenderer::fontSizeUsed() const {
    if (drawn_) return last_.fontSize;
    // Not drawn yet: measure at the reference density (100 pixels per unit).
    return TextDrawing::measure(text, style(), box(), 100.0f, worldUnitsPerSize).fontSize;
}

// Covers the rectangle, not the text in it. A mirrored object has a negative scale, hence abs: 20
// x 5 at scale -2 gives half sizes 20 and 5.
Bounds TextRenderer::bounds() const {
    Vector3 s = transform().lossyScale();
    return {transform().position(), {rectSize.x / 2 * std::abs(s.x), rectSize.y / 2 * std::abs(s.y), 0}};
}

}  // namespace engine
