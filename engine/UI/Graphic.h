#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Render/Affine2D.h"
#include "engine/Scene/Fields.h"

namespace engine {

class Canvas;
class DrawContext;
class RectTransform;

// Something a canvas draws in its element's rectangle: a picture or a text. With
// `raycastTarget` it also catches the pointer, so that UI in front hides what is behind.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    static void reflect(Fields<Graphic>& f);
    void awake() override;

    RectTransform& rectTransform() const;
    // The root canvas that draws it; null outside any canvas.
    Canvas* canvas() const;

    // The tint a widget's state lays over the graphic's own colour (white: none).
    Color stateTint() const { return stateTint_; }
    void setStateTint(Color tint) { stateTint_ = tint; }
    // What is drawn: the colour, the state's tint and the groups' alpha together.
    Color drawColor(float groupAlpha) const;

    // Whether a point in the element's own units falls on it (its rectangle).
    virtual bool hitsLocalPoint(Vector2 local, const Rect& rect) const;
    // Draws into `rect` (the element's rectangle in its own units), which `localToOutput`
    // maps to output pixels.
    virtual void drawGraphic(DrawContext& context, const Rect& rect, const Affine2D& localToOutput, float groupAlpha) = 0;

private:
    Color stateTint_ = Color::white();
};

}  // namespace engine
