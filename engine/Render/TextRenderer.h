#pragma once
#include <string>

#include "engine/Render/Renderer.h"
#include "engine/Render/TextDrawing.h"
#include "engine/Render/TextStyle.h"

namespace engine {

// World text: a text inside a rectangle of `rectSize` world units centred on the
// object. A font size of 10 is one world unit (100 pixels of the 1920 x 1080 picture).
class TextRenderer : public Renderer {
public:
    static constexpr float worldUnitsPerSize = 0.1f;

    std::string text;
    std::string font = "LiberationSans SDF";
    float fontSize = 10;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Center;
    Vector2 rectSize{20, 5};
    bool wrap = true;
    float lineSpacing = 1;
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    bool bestFit = false;
    float fontSizeMin = 5, fontSizeMax = 20;

    static void reflect(Fields<TextRenderer>& f);

    TextStyle style() const;
    // The size the text is drawn at (the best fit's choice), as of the last drawing or
    // measured now when it has not been drawn yet.
    float fontSizeUsed() const;
    const TextResult& lastResult() const { return last_; }

    void draw(DrawContext& context) override;
    Bounds bounds() const override;

private:
    Rect box() const { return {-rectSize.x / 2, -rectSize.y / 2, rectSize.x, rectSize.y}; }
    TextResult last_;
    bool drawn_ = false;
};

}  // namespace engine
