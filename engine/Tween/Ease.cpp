/*
 * Maps linear progress from 0 to 1 onto an easing curve chosen by the Ease value. It keeps no
 * state, and the bounce curves are all derived from one helper.
 */
#include "engine/Tween/Ease.h"

#include <cmath>

#include "engine/Core/Math.h"

namespace engine {

namespace {

constexpr float backC1 = 1.70158f;
constexpr float backC2 = backC1 * 1.525f;
// One more than backC1, so that InBack ends at backC3 - backC1 = 1.
constexpr float backC3 = backC1 + 1;
// Makes one swing of the single elastic curves last 0.3 of the duration; elasticC5 gives 0.225 for
// the combined one.
constexpr float elasticC4 = 2 * PI / 3;
constexpr float elasticC5 = 2 * PI / 4.5f;

// Four parabolas that meet at 1. Between the hits the value falls back to 0.75, 0.9375 and
// 0.984375; at t = 0.5 it is 0.765625.
float outBounce(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

}  // namespace

float easeValue(Ease ease, float t) {
    // Pins both ends exactly, which some formulas miss: InExpo would give about 0.001 at 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        // Dips below zero, to about -0.088 at t = 0.5, so callers must accept results outside 0 to
        // 1.
        case Ease::InBack: return backC3 * t * t * t - backC1 * t * t;
        case Ease::OutBack: return 1 + backC3 * std::pow(t - 1, 3.0f) + backC1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((backC2 + 1) * 2 * t - backC2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((backC2 + 1) * (t * 2 - 2) + backC2) + 2) / 2;
        case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * elasticC4);
        case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * elasticC4) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * elasticC5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * elasticC5)) / 2 + 1;
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        // Each half runs the bounce at double speed and half height: t = 0.25 gives (1 - 0.765625)
        // / 2, about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // An Ease value without a case above moves linearly.
    return t;
}

}  // namespace engine
