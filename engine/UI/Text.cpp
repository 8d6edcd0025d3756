#include "engine/UI/Text.h"

#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(Text);

void Text::reflect(Fields<Text>& f) {
    f.base<Graphic>()
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing)
        .field("outlineWidth", &Text::outlineWidth)
        .field("outlineColor", &Text::outlineColor)
        .field("bestFit", &Text::bestFit)
        .field("fontSizeMin", &Text::fontSizeMin)
        .field("fontSizeMax", &Text::fontSizeMax);
}

TextStyle Text::style() const {
    TextStyle s;
    s.font = font;
    s.fontSize = fontSize;
    s.color = color;
    s.alignment = alignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.outlineWidth = outlineWidth;
    s.outlineColor = outlineColor;
    s.bestFit = bestFit;
    s.minSize = fontSizeMin;
    s.maxSize = fontSizeMax;
    return s;
}

float Text::fontSizeUsed() const {
    if (drawn_) return last_.fontSize;
    // At the reference density: one pixel per canvas unit.
    return TextDrawing::measure(text, style(), rectTransform().rect(), 1.0f, 1.0f).fontSize;
}

void Text::drawGraphic(DrawContext& ctx, const Rect& rect, const Affine2D& toOutput, float groupAlpha) {
    TextStyle s = style();
    s.color = drawColor(groupAlpha);
    s.outlineColor.a *= s.color.a;
    last_ = TextDrawing::draw(ctx, text, s, rect, toOutput, 1.0f);
    drawn_ = true;
}

}  // namespace engine
