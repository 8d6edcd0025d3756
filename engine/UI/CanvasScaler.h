#pragma once
#include <array>
#include <utility>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Platform/Screen.h"
#include "engine/Scene/Fields.h"

namespace engine {

enum class UiScaleMode { ConstantPixelSize, ScaleWithScreenSize };

inline const std::array<std::pair<const char*, UiScaleMode>, 2>& enumEntries(UiScaleMode) {
    static const std::array<std::pair<const char*, UiScaleMode>, 2> e = {
        {{"ConstantPixelSize", UiScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", UiScaleMode::ScaleWithScreenSize}}};
    return e;
}

// How many screen pixels one canvas unit is, for the canvas on the same object. Scaling
// with the screen lets a layout authored for `referenceResolution` keep its proportions:
// `matchWidthOrHeight` 0 follows the width, 1 the height, values between blend the two
// (on a logarithmic scale, so that doubling one side and halving the other cancel out).
class CanvasScaler : public Component {
public:
    UiScaleMode uiScaleMode = UiScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // for a constant pixel size
    Vector2 referenceResolution{float(Screen::referenceWidth), float(Screen::referenceHeight)};
    float matchWidthOrHeight = 0.5f;

    static void reflect(Fields<CanvasScaler>& f);

    // Screen pixels per canvas unit for an area of `pixels` screen pixels.
    float factorFor(Vector2 pixels) const;
};

}  // namespace engine
