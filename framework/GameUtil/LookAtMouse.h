#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Core/Routine.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::GameUtil {

// Turns its object so that its up direction points at the pointer, an object or a
// point, optionally within [minAngle, maxAngle]; Sleep suspends that for a while.
class LookAtMouse : public engine::Component {
public:
    bool AutoLook = true;
    bool clamp = false;
    // Bounds of the aiming angle (degrees, 0 = to the right, 90 = up).
    float minAngle = 0;
    float maxAngle = 0;
    bool _isSleeping = false;
    // The sleep started last; empty when none.
    engine::RoutineHandle sleepRoutine;

    static void reflect(engine::Fields<LookAtMouse>& f) {
        f.field("AutoLook", &LookAtMouse::AutoLook)
            .field("clamp", &LookAtMouse::clamp)
            .field("minAngle", &LookAtMouse::minAngle)
            .field("maxAngle", &LookAtMouse::maxAngle);
    }

    bool IsSleeping() const { return _isSleeping; }

    void update() override;

    void LookAtCoord(engine::Vector3 point);
    void LookAtObject(const engine::GameObject& target) { LookAtCoord(target.transform().position()); }
    // Aiming stops from the end of this frame for that many seconds.
    void Sleep(float seconds);
    engine::Routine doSleep(float seconds);
    void WakeUp();
};

}  // namespace OskUtils::GameUtil
