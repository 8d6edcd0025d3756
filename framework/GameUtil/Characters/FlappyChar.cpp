/*
 * Drives a Rigidbody2D by presses and finished touches. awake() fetches the body; update() matches
 * its type to the dead flag and turns input into pushes; lateUpdate() sets the forward speed and
 * limits the tilt. Without a body, awake() logs an error and the later steps leave physics alone.
 */
#include "framework/GameUtil/Characters/FlappyChar.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Platform/Console.h"
#include "engine/Render/Camera.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/OSKCam.h"
#include "framework/Events/ScenePointer.h"

namespace OskUtils::Characters {

REGISTER_COMPONENT(FlappyChar);

void FlappyChar::awake() {
    body = getComponent<engine::Rigidbody2D>();
    if (!body) engine::Console::logError("FlappyChar on '" + gameObject().path() + "' needs a Rigidbody2D on its object; it cannot move", this);
}

void FlappyChar::update() {
    if (body) body->setBodyType(dead ? engine::RigidbodyType2D::Kinematic : engine::RigidbodyType2D::Dynamic);
    if (engine::Input::getMouseButtonDown(0)) {
        // Leaving here also skips the finished-touch check for this frame.
        if (pointerOnException()) return;
        push(1);
    }
    handleFinishedTouch();
}

void FlappyChar::handleFinishedTouch() {
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        if (engine::Input::getTouch(i).phase != engine::TouchPhase::Ended) continue;
        if (pointerOnException()) return;
        // Two pushes: with forceToAdd 2 the touch adds 4 in total. The return lets only one ended
        // touch count per frame.
        push(2);
        return;
    }
}

// Without a camera or a hit the press counts. A listed name must equal typeName() in full, and
// only the object that was hit is checked, not its parents.
bool FlappyChar::pointerOnException() const {
    engine::Camera* camera = Events::ScenePointer::camera();
    if (!camera) return false;
    engine::Ray ray = camera->screenPointToRay(Common::OSKCam::mousePosition());
    engine::RaycastHit2D hit = engine::Physics2D::raycast({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y});
    engine::GameObject* object = hit.gameObject();
    if (!object) return false;
    for (const auto& component : object->components())
        if (std::ranges::find(hitExceptionScriptNames, component->typeName()) != hitExceptionScriptNames.end()) return true;
    return false;
}

void FlappyChar::push(int times) {
    if (!body) return;
    for (int i = 0; i < times; ++i) body->addForce({0, forceToAdd});
}

void FlappyChar::lateUpdate() {
    if (dead || !body) return;
    // Only the sideways part is replaced, so pushes and gravity keep their effect on y.
    body->setVelocity({speed, body->velocity().y});
    float turn = body->rotation();
    if (turn < -45 || turn > 45) body->setRotation(std::clamp(turn, -45.0f, 45.0f));
}

}  // namespace OskUtils::Characters
