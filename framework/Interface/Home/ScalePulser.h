/*
 * Holds the pulse's state: a flag that the routine watches, and handles to the routine and its
 * current tween so that a stop can reach both.
 */
#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Math.h"
#include "engine/Scene/Fields.h"
#include "engine/Tween/Tween.h"

namespace OskUtils::Interface {

// Makes its object breathe: grow by an amount and shrink back, over and over.
class ScalePulser : public engine::Component {
public:
    float defaultDuration = 1;
    // Added to the rest scale, not multiplied: from 1, 1, 1 the pulse peaks at 1.1, 1.1, 1.
    engine::Vector3 defaultScaleAmount{0.1f, 0.1f, 0};

    static void reflect(engine::Fields<ScalePulser>& f) {
        f.field("defaultDuration", &ScalePulser::defaultDuration).field("defaultScaleAmount", &ScalePulser::defaultScaleAmount);
    }
    void awake() override;

    void startPulsating() { startPulsating(defaultScaleAmount.x, defaultScaleAmount.y, defaultScaleAmount.z, defaultDuration); }
    void startPulsating(float x, float y, float z, float duration);
    void endPulsating();
    bool isPulsating() const { return pulsating_; }

private:
    engine::Routine pulse(engine::Vector3 amount, float duration);

    // A placeholder until awake() reads the object's real scale.
    engine::Vector3 restScale_{1, 1, 1};
    bool pulsating_ = false;
    engine::RoutineHandle routine_;
    engine::Tween tween_;
};

}  // namespace OskUtils::Interface
