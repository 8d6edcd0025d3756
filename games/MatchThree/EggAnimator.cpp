/*
 * Takes an egg from the board to its slot in three stages: it rises to the slot's height, rolls
 * across while spinning, then turns upright. The first two are queued together with a shared
 * delay; the last starts from the roll's callback. Listeners hear of the arrival only after the
 * egg is upright.
 */
#include "games/MatchThree/EggAnimator.h"

#include <cmath>

#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"
#include "engine/Tween/Tweens.h"

REGISTER_COMPONENT(EggAnimator);

using engine::Ease;
using engine::RotateMode;

void EggAnimator::moveSpecialToTarget(CrushCandyElement& element, engine::GameObject& target) {
    engine::Transform& egg = element.transform();
    const engine::Vector3 slot = target.transform().position();
    const engine::Vector3 from = egg.position();
    engine::Tweens::moveY(egg, slot.y, RISE_SECONDS).setEase(Ease::Linear);

    // Only the sideways distance sets the rolling time, because the height is already covered by
    // the rise.
    const float distance = std::abs(slot.x - from.x);
    engine::Ref<EggAnimator> self(*this);
    engine::Ref<CrushCandyElement> rolling(element);
    engine::Tweens::move(egg, slot, tCalc.calcTime(distance))
        .setEase(Ease::Linear)
        .setDelay(RISE_SECONDS)
        .onComplete([self, rolling] {
            if (self && rolling) self->reachedTarget(*rolling);
        });
    // It turns the way it rolls.
    const float turn = slot.x >= from.x ? -SPIN_DEGREES : SPIN_DEGREES;
    // Loops without end, so reachedTarget has to stop it.
    engine::Tweens::localRotate(egg, {0, 0, turn}, SPIN_SECONDS, RotateMode::Full)
        .setEase(Ease::Linear)
        .setDelay(RISE_SECONDS)
        .setLoops(-1, engine::LoopType::Incremental);
}

void EggAnimator::reachedTarget(CrushCandyElement& element) {
    engine::Transform& egg = element.transform();
    // Ends the endless spin, which would otherwise go on beside the upright turn.
    engine::Tweens::kill(egg);
    // Back to upright the short way round.
    engine::Vector3 angles = egg.localEulerAngles();
    // Brings the angle into -180 to 180: 270 becomes -90, so the egg turns back 90 degrees instead
    // of 270.
    angles.z = std::remainder(angles.z, 360.0f);
    egg.setLocalEulerAngles(angles);
    engine::Ref<EggAnimator> self(*this);
    engine::Ref<CrushCandyElement> arrived(element);
    engine::Tweens::localRotate(egg, {0, 0, 0}, UPRIGHT_SECONDS, RotateMode::Full)
        .setEase(Ease::Linear)
        .onComplete([self, arrived] {
            if (self && arrived) self->dispatchDone(arrived.get());
        });
}
