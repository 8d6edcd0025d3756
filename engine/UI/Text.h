#pragma once
#include <string>

#include "engine/Render/TextDrawing.h"
#include "engine/Render/TextStyle.h"
#include "engine/UI/Graphic.h"

namespace engine {

// A text in its element's rectangle. A font size of 1 is one canvas unit (a reference
// pixel when the canvas scales), so a size of 36 is as tall as 36 reference pixels.
class Text : public Graphic {
public:
    std::string text;
    std::string font = "LiberationSans SDF";
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = true;
    float lineSpacing = 1;
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    bool bestFit = false;
    float fontSizeMin = 10, fontSizeMax = 72;

    static void reflect(Fields<Text>& f);

    TextStyle style() const;
    // The size the text is drawn at (the best fit's choice): as of the last drawing, or
    // measured now when it has not been drawn yet.
    float fontSizeUsed() const;
    const TextResult& lastResult() const { return last_; }

    void drawGraphic(DrawContext& context, const Rect& rect, const Affine2D& localToOutput, float groupAlpha) override;

private:
    TextResult last_;
    bool drawn_ = false;
};

}  // namespace engine
