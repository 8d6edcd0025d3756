/*
 * Turns a percentage into a local scale on one axis. awake must run before the first update,
 * because every later scale is computed from the size recorded there, not from the current one, so
 * rounding does not build up.
 */
#include "framework/Visual/ScalingBar.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Core/Transform.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Visual {

REGISTER_COMPONENT(ScalingBar);

void ScalingBar::setPrecentage(float value) { precentage = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 100.0f); }

float ScalingBar::calculatePrecentage(int current, int total) { return calculatePrecentage(float(current), float(total)); }

float ScalingBar::calculatePrecentage(float current, float total) { return total == 0 ? 0 : current * 100 / total; }

void ScalingBar::awake() {
    engine::Vector3 s = transform().localScale();
    originalScale[ScaleOn::X] = s.x;
    originalScale[ScaleOn::Y] = s.y;
}

void ScalingBar::update() {
    // Written as a negated range test so that NaN, which fails both comparisons, throws too.
    if (!(precentage >= 0 && precentage <= 100))
        throw std::out_of_range("precentage must be within 0..100, not " + std::to_string(precentage));
    if (precentage == oldPrecentage) return;
    oldPrecentage = precentage;
    engine::Vector3 s = transform().localScale();
    // An original scale of 2 at 25 % gives 25 * 2 / 100 = 0.5.
    float scaled = precentage * originalScale[scaleType] / 100;
    if (scaleType == ScaleOn::X) s.x = scaled;
    else s.y = scaled;
    transform().setLocalScale(s);
}

}  // namespace OskUtils::Visual
