/*
 * Keeps a number within a range, turns pointer positions into that number, and turns the number
 * into anchors for the fill and the handle. The setters, `awake` and the pointer path all end in
 * `set`, which limits the value, moves the visuals and raises the event last. A press either takes
 * hold of the handle or goes to `followPointer`, as each drag does; that finds the fraction along
 * the drag area and hands it to `setNormalizedValue`.
 */
#include "engine/UI/Slider.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiMath.h"

namespace engine {

REGISTER_COMPONENT(Slider);

void Slider::reflect(Fields<Slider>& f) {
    f.base<Selectable>()
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction)
        .field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("value", &Slider::value_);
}

// Reflection reaches the members directly, past `set`, so the value is brought into its range
// here, without raising the event.
void Slider::awake() {
    Selectable::awake();
    set(value_, false);
    updateVisuals();
}

// The current value is set again under the new limit: with a value of 2, a minimum of 5 moves it
// to 5 and raises the event.
void Slider::setMinValue(float v) {
    minValue_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
    updateVisuals();
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::set(float v, bool notify) {
    // Sorted, because the minimum may be the larger limit; `normalizedValue` still works then:
    // from 10 to 0, a value of 8 gives 0.2.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float clamped = Mathf::clamp(v, lo, hi);
    if (wholeNumbers_) clamped = std::round(clamped);
    // Compared after rounding, so with whole numbers a move from 3 to 3.4 is no change and raises
    // nothing.
    bool changed = clamped != value_;
    value_ = clamped;
    updateVisuals();
    if (changed && notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
    if (Mathf::approximately(minValue_, maxValue_)) return 0;
    return Mathf::clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::setNormalizedValue(float t) { setValue(Mathf::lerpUnclamped(minValue_, maxValue_, Mathf::clamp01(t))); }

// At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; the handle has both anchors at
// 0.25, or at 0.75.
void Slider::updateVisuals() {
    float t = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    auto put = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        if (reversed()) put(lo, 1 - t);
        else put(hi, t);
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        float at = reversed() ? 1 - t : t;
        put(lo, at);
        put(hi, at);
        handle->setAnchors(lo, hi);
    }
}

RectTransform& Slider::dragArea() const {
    for (const Ref<RectTransform>& part : {handleRect, fillRect})
        if (RectTransform* p = part.get(); p && p->transform().parent())
            if (auto* area = p->transform().parent()->gameObject().getComponent<RectTransform>()) return *area;
    return rectTransform();
}

void Slider::onPointerDown(PointerEventData& data) {
    Selectable::onPointerDown(data);
    if (!isInteractable()) return;
    grip_ = {};
    RectTransform* handle = handleRect.get();
    Vector2 local;
    if (handle && handle->containsScreenPoint(data.position) && handle->screenPointToLocal(data.position, local)) {
        Rect r = handle->rect();
        // With a handle from -10 to 10, a press at 4 gives a grip of 4, and the value stays as it
        // was.
        grip_ = local - Vector2{r.x + r.width / 2, r.y + r.height / 2};
        return;
    }
    followPointer(data.position);
}

void Slider::onDrag(PointerEventData& data) {
    if (isInteractable()) followPointer(data.position);
}

void Slider::followPointer(Vector2 screen) {
    RectTransform& area = dragArea();
    Vector2 local;
    if (!area.screenPointToLocal(screen, local)) return;
    // The grip is measured in the handle's units; the handle is a child of the area.
    if (RectTransform* handle = handleRect.get()) {
        Affine2D handleToArea;
        Affine2D areaBack;
        if (UiMath::invert(area.localToCanvas(), areaBack)) {
            handleToArea = areaBack * handle->localToCanvas();
            local = local - handleToArea.applyVector(grip_);
        }
    }
    Rect r = area.rect();
    float extent = horizontal() ? r.width : r.height;
    if (extent == 0) return;
    // In an area from -100 to 100, a pointer at 50 gives 0.75. Places beyond the ends are clamped
    // by `setNormalizedValue`.
    float t = horizontal() ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    setNormalizedValue(reversed() ? 1 - t : t);
}

}  // namespace engine
