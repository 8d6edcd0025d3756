/*
 * On each update the first touch that has just begun or moved is turned into a world point, and
 * the object is rotated about z towards it. Sleeping is a flag that a routine sets and LookAtCoord
 * reads, so it also holds back aiming asked for by other code, while AutoLook switches off only
 * the following in update.
 */
#include "framework/GameUtil/LookAtMouse.h"

#include <cmath>
#include <vector>

#include "engine/Input/Input.h"
#include "engine/Render/Camera.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Events/ScenePointer.h"

namespace OskUtils::GameUtil {

REGISTER_COMPONENT(LookAtMouse);

namespace {
constexpr float RAD_TO_DEG = 57.29578f;

bool isAiming(const engine::Touch& t) { return t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Moved; }

// The touches, or on a desktop without any the mouse as the one touch, so that the
// figure follows the mouse as it follows a finger.
std::vector<engine::Touch> pointerTouches() {
    std::vector<engine::Touch> touches;
    for (int i = 0; i < engine::Input::touchCount(); ++i) touches.push_back(engine::Input::getTouch(i));
    if (touches.empty() && engine::Input::pointerPresent()) touches.push_back(engine::Input::getPointer());
    return touches;
}
}  // namespace

void LookAtMouse::update() {
    if (!AutoLook) return;
    for (const engine::Touch& t : pointerTouches()) {
        if (!isAiming(t)) continue;
        engine::Camera* camera = Events::ScenePointer::camera();
        if (!camera) return;
        LookAtCoord(camera->screenToWorldPoint({t.position.x, t.position.y, 0}));
        return;
    }
}

void LookAtMouse::LookAtCoord(engine::Vector3 point) {
    if (_isSleeping) return;
    engine::Vector3 d = point - transform().position();
    float length = d.magnitude();
    // A point on the object itself has no direction; the zero vector then makes atan2 give 0,
    // instead of a division by zero.
    d = length > 0.00001f ? d / length : engine::Vector3{};
    float angle = std::atan2(d.y, d.x) * RAD_TO_DEG;
    if (clamp) {
        if (angle < minAngle) angle = minAngle;
        else if (angle > maxAngle) angle = maxAngle;
    }
    // An unrotated object's up direction is at 90 degrees, so a target straight above gives a
    // rotation of 0 and one to the right gives -90.
    transform().setEulerAngles({0, 0, angle - 90});
}

void LookAtMouse::Sleep(float seconds) { sleepRoutine = startRoutine(doSleep(seconds)); }

engine::Routine LookAtMouse::doSleep(float seconds) {
    co_await engine::waitForEndOfFrame();
    _isSleeping = true;
    co_await engine::waitForSeconds(seconds);
    sleepRoutine = {};
    _isSleeping = false;
}

void LookAtMouse::WakeUp() {
    // This also cancels a sleep still waiting for the end of its frame, which would otherwise set
    // the flag after the waking.
    if (sleepRoutine) stopRoutine(sleepRoutine);
    sleepRoutine = {};
    _isSleeping = false;
}

}  // namespace OskUtils::GameUtil
