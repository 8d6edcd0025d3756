/*
 * Draws a string in its element's rectangle through `TextDrawing` and keeps the result, from which
 * `fontSizeUsed` answers once a drawing has taken place.
 */
#include "engine/UI/Text.h"

#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(Text);

void Text::reflect(Fields<Text>& f) {
    f.base<Graphic>()
        .field("text", &Text::text);
    reflectTextStyle<Fields<Text>, Text>(f);
}

TextStyle Text::style() const { return styleOf(*this); }

float Text::fontSizeUsed() const {
    if (drawn_) return last_.fontSize;
    // At the reference density: one pixel per canvas unit.
    return TextDrawing::measure(text, style(), rectTransform().rect(), 1.0f, 1.0f).fontSize;
}

void Text::drawGraphic(DrawContext& ctx, const Rect& rect, const Affine2D& toOutput, float groupAlpha) {
    TextStyle s = style();
    s.color = drawColor(groupAlpha);
    // The outline fades with the text: an outline alpha of 0.5 under a final text alpha of 0.5 is
    // drawn at 0.25.
    s.outlineColor.a *= s.color.a;
    last_ = TextDrawing::draw(ctx, text, s, rect, toOutput, 1.0f);
    drawn_ = true;
}

}  // namespace engine
