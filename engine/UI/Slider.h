#pragma once
#include <array>
#include <utility>

#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline const std::array<std::pair<const char*, SliderDirection>, 4>& enumEntries(SliderDirection) {
    static const std::array<std::pair<const char*, SliderDirection>, 4> e = {{{"LeftToRight", SliderDirection::LeftToRight},
                                                                             {"RightToLeft", SliderDirection::RightToLeft},
                                                                             {"BottomToTop", SliderDirection::BottomToTop},
                                                                             {"TopToBottom", SliderDirection::TopToBottom}}};
    return e;
}

// A value between a minimum and a maximum that the pointer sets: a press on the slider
// jumps to the pressed place (a press on the handle keeps its grip), dragging follows
// the pointer. The fill grows to the value and the handle sits on it; both move inside
// their parent's rectangle (the slider's own when they have no parent of their own).
// `onValueChanged` is raised with the new value whenever the value changes, whether
// by the pointer or by `setValue`.
class Slider : public Selectable, public IDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    Event<float> onValueChanged;

    static void reflect(Fields<Slider>& f);
    void awake() override;

    float minValue() const { return minValue_; }
    void setMinValue(float v);
    float maxValue() const { return maxValue_; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);

    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); raises the event on a change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;

private:
    void set(float v, bool notify);
    void updateVisuals();
    void followPointer(Vector2 screen);
    RectTransform& dragArea() const;
    bool horizontal() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft; }
    bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Vector2 grip_;  // where on the handle the press took hold, from its centre
};

}  // namespace engine
