/*
 * Gives drawable elements their shared basics: a RectTransform found or added on demand, the
 * canvas reached through it, and a final colour mixed from own colour, state tint and group alpha.
 */
#include "engine/UI/Graphic.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiMath.h"

namespace engine {

void Graphic::reflect(Fields<Graphic>& f) { f.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget); }

void Graphic::awake() { gameObject().getOrAddComponent<RectTransform>(); }

RectTransform& Graphic::rectTransform() const { return gameObject().getOrAddComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return rectTransform().canvas(); }

Color Graphic::drawColor(float groupAlpha) const {
    Color c = color * stateTint_;
    // Groups scale only the alpha, so fading one leaves the hue alone.
    c.a *= groupAlpha;
    return c;
}

bool Graphic::hitsLocalPoint(Vector2 local, const Rect& rect) const { return UiMath::contains(rect, local); }

}  // namespace engine
