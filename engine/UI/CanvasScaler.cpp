/*
 * Computes the pixels per canvas unit, either as a fixed factor or by blending the width and
 * height ratios as logarithms.
 */
#include "engine/UI/CanvasScaler.h"

#include <cmath>

#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(CanvasScaler);

void CanvasScaler::reflect(Fields<CanvasScaler>& f) {
    f.field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .field("scaleFactor", &CanvasScaler::scaleFactor)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::factorFor(Vector2 pixels) const {
    if (uiScaleMode == UiScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // A zero or negative side has no usable logarithm.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return 1;
    float byWidth = std::log2(pixels.x / referenceResolution.x);
    float byHeight = std::log2(pixels.y / referenceResolution.y);
    // With a 1920 by 1080 reference, 3840 by 1080 pixels and a match of 0.5, the logarithms 1 and
    // 0 blend to 0.5, a factor of about 1.41.
    return std::exp2(Mathf::lerp(byWidth, byHeight, matchWidthOrHeight));
}

}  // namespace engine
