/*
 * Runs the pulse as a routine that tweens the scale up from the size recorded in awake() and back
 * to it, until endPulsating() stops both routine and tween.
 */
#include "framework/Interface/Home/ScalePulser.h"

#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"

namespace OskUtils::Interface {

void ScalePulser::awake() { restScale_ = transform().localScale(); }

void ScalePulser::startPulsating(float x, float y, float z, float duration) {
    // A second start replaces the running pulse rather than adding another.
    if (pulsating_) endPulsating();
    // Set first, because the loop in pulse() ends at once when this is false.
    pulsating_ = true;
    routine_ = startRoutine(pulse({x, y, z}, duration));
}

engine::Routine ScalePulser::pulse(engine::Vector3 amount, float duration) {
    double half = duration / 2.0;
    while (pulsating_) {
        tween_ = engine::Tweens::scale(transform(), restScale_ + amount, half).setEase(engine::Ease::Linear);
        co_await engine::waitForSeconds(half);
        if (!pulsating_) break;
        tween_ = engine::Tweens::scale(transform(), restScale_, half).setEase(engine::Ease::Linear);
        co_await engine::waitForSeconds(half);
    }
}

void ScalePulser::endPulsating() {
    // Killed before the scale is reset, or the tween could overwrite it on a later frame.
    tween_.kill();
    pulsating_ = false;
    stopRoutine(routine_);
    transform().setLocalScale(restScale_);
}

REGISTER_COMPONENT(ScalePulser);

}  // namespace OskUtils::Interface
