/*
 * Switches the animation off on waking, draws a delay in whole seconds and lets a routine switch
 * it on again after that wait.
 */
#include "framework/Visual/AnimRandomStart.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/RandomInt.h"

namespace OskUtils::Visual {

REGISTER_COMPONENT(AnimRandomStart);

void AnimRandomStart::awake() {
    if (!AnimationControler) AnimationControler = getComponent<engine::SpriteAnimation>();
    if (!AnimationControler) return;
    AnimationControler->setEnabled(false);
    int lo = std::clamp(MinStartTime, 0, 100), hi = std::clamp(MaxStartTime, 1, 100);
    // The upper limit is exclusive, so the defaults 0 and 1 give a delay of 0.
    ActualStartTime = Common::randomInt(lo, hi);
    startRoutine(startLater());
}

engine::Routine AnimRandomStart::startLater() {
    co_await engine::waitForSeconds(ActualStartTime);
    // Tested again because the animation may have gone during the wait.
    if (AnimationControler) AnimationControler->setEnabled(true);
}

}  // namespace OskUtils::Visual
