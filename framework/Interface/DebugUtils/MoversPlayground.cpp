/*
 * Runs a test scene for movable characters, with buttons and keys leading to the same three
 * actions. Once started, it also writes the rocket's contacts into a text, and each update checks
 * whether the bird has left its lane. Putting a figure back takes two steps, DoReset and then
 * stop, because a body that kept its velocity would drift off again.
 */
#include "framework/Interface/DebugUtils/MoversPlayground.h"

#include "engine/Input/Input.h"
#include "engine/Physics/Rigidbody2D.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventSystem.h"

namespace OskUtils::Interface::DebugUtils {

REGISTER_COMPONENT(MoversPlayground);

using Events::MouseEventType;

void MoversPlayground::start() {
    // Wired before the rocket check below, so the buttons work in a scene without a rocket.
    onClick(resetButton, &MoversPlayground::resetAll);
    onClick(flyButton, &MoversPlayground::fly);
    onClick(jumpButton, &MoversPlayground::jump);
    if (!rocket) return;
    rocket->RocketCharHit.add(*this, [this](Characters::RocketChar*, engine::Collider2D* other, const engine::Collision2D&) {
        if (rocketNews && other) rocketNews->text = "hit: " + other->gameObject().name();
    });
    rocket->RocketCharTriggered.add(*this, [this](Characters::RocketChar*, engine::Collider2D* area) {
        if (rocketNews && area) rocketNews->text = "reached: " + area->gameObject().name();
    });
}

// The member pointer lets one lambda serve all three buttons. It acts on DOWN, as soon as the
// button is pressed; an empty reference is skipped.
void MoversPlayground::onClick(const engine::Ref<engine::GameObject>& button, void (MoversPlayground::*action)()) {
    if (!button) return;
    auto& events = Common::GetOrAddComponent<Events::MouseEventSystem>(*button);
    events.MouseEvent.add(*this, [this, action](engine::GameObject*, MouseEventType type) {
        if (type == MouseEventType::DOWN) (this->*action)();
    });
}

void MoversPlayground::update() {
    if (engine::Input::getKeyDown(engine::KeyCode::R)) resetAll();
    if (engine::Input::getKeyDown(engine::KeyCode::Return)) fly();
    if (engine::Input::getKeyDown(engine::KeyCode::Space)) jump();
    // resetFlappy sets dead, so the bird is put back once rather than on every frame. With the
    // lane end at 9, x = 9 is still inside.
    if (flappy && !flappy->dead && flappy->transform().position().x > flappyLaneEnd) resetFlappy();
}

void MoversPlayground::resetAll() {
    for (auto& resetter : resetters) {
        if (!resetter) continue;
        resetter->DoReset();
        stop(resetter->gameObject());
    }
    // Keeps the lane check in update from acting on a bird that has just been put back.
    if (flappy) flappy->dead = true;
    if (rocket) rocket->goLeft = rocket->goRight = false;
    if (rocketNews) rocketNews->text = "";
}

void MoversPlayground::fly() {
    if (flappy) flappy->Init();
}

void MoversPlayground::jump() {
    if (rocket) rocket->addJump();
}

void MoversPlayground::resetFlappy() {
    flappy->dead = true;
    // The resetter is optional: without one the bird is marked dead and stopped where it is.
    if (auto* resetter = flappy->getComponent<GameUtil::ObjectResetter>()) resetter->DoReset();
    stop(flappy->gameObject());
}

// A figure put back stands still there.
void MoversPlayground::stop(engine::GameObject& object) {
    if (auto* body = object.getComponent<engine::Rigidbody2D>()) {
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
}

}  // namespace OskUtils::Interface::DebugUtils
