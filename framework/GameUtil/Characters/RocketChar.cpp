/*
 * Slides the object sideways on fixed steps and leaves its height to the Rigidbody2D. awake()
 * finds the body and ties each on-screen arrow to the two flags; fixedUpdate() combines those
 * flags with the held keys and calls the moves. Contacts go out through the two events. A missing
 * body disables the jump but not the slide.
 */
#include "framework/GameUtil/Characters/RocketChar.h"

#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventSystem.h"

namespace OskUtils::Characters {

REGISTER_COMPONENT(RocketChar);

using engine::KeyCode;
using Events::MouseEventType;

void RocketChar::awake() {
    body = getComponent<engine::Rigidbody2D>();
    if (!body) engine::Console::logError("RocketChar on '" + gameObject().path() + "' needs a Rigidbody2D on its object; it cannot jump", this);
    listenTo(leftArrow, "leftArrow", &RocketChar::goLeft, &RocketChar::goRight);
    listenTo(rightArrow, "rightArrow", &RocketChar::goRight, &RocketChar::goLeft);
}

// Pressing one arrow lets go of the other at once.
void RocketChar::listenTo(const engine::Ref<engine::GameObject>& arrow, const char* field, bool RocketChar::*pressed,
                          bool RocketChar::*other) {
    if (!arrow) {
        engine::Console::logError("RocketChar on '" + gameObject().path() + "': field '" + field + "' is not set; that arrow does nothing", this);
        return;
    }
    arrow->setActive(true);
    auto& events = Common::GetOrAddComponent<Events::MouseEventSystem>(*arrow);
    events.MouseEvent.add(*this, [this, pressed, other](engine::GameObject*, MouseEventType type) {
        if (type == MouseEventType::UP) {
            this->*pressed = false;
        } else if (type == MouseEventType::DOWN) {
            this->*other = false;
            this->*pressed = true;
        }
    });
}

// With keys for both sides held, both moves run and their equal steps cancel out, unless a limit
// refuses one.
void RocketChar::fixedUpdate() {
    if (engine::Input::getKey(KeyCode::LeftArrow) || engine::Input::getKey(KeyCode::A) || goLeft) moveLeft();
    if (engine::Input::getKey(KeyCode::RightArrow) || engine::Input::getKey(KeyCode::D) || goRight) moveRight();
}

void RocketChar::moveLeft() {
    if (!canMove) return;
    engine::Vector3 p = transform().position();
    float x = p.x - horizontalSpeed * float(engine::Time::fixedDeltaTime());
    if (x >= minX) transform().setPosition({x, p.y, p.z});
}

void RocketChar::moveRight() {
    if (!canMove) return;
    engine::Vector3 p = transform().position();
    float x = p.x + horizontalSpeed * float(engine::Time::fixedDeltaTime());
    if (x <= maxX) transform().setPosition({x, p.y, p.z});
}

void RocketChar::addJump() {
    if (!body) return;
    // This also drops the sideways speed. With vy now 0, the full jumpMaxForce applies below.
    if (body->velocity().y < 0) body->setVelocity({0, 0});
    float vy = body->velocity().y;
    // A force F acting for one step changes the speed by F * step / mass, so this asks only for
    // what is missing. With jumpMaxForce 500, mass 1 and a 0.02 s step the target speed is 10: at
    // vy 4 the force is 500 - 200 = 300, and from vy 10 upwards nothing is added.
    float force = jumpMaxForce - (vy / float(engine::Time::fixedDeltaTime())) * body->mass();
    if (force > 0) body->addForce({0, force});
}

// The match is on any part of the name: with the default entry, an area called LeftArrow raises
// nothing.
void RocketChar::onTriggerEnter2D(engine::Collider2D& other) {
    const std::string& area = other.gameObject().name();
    for (const std::string& part : exceptioNames)
        if (area.find(part) != std::string::npos) return;
    RocketCharTriggered.invoke(this, &other);
}

void RocketChar::onCollisionEnter2D(const engine::Collision2D& collision) {
    RocketCharHit.invoke(this, collision.collider.get(), collision);
}

}  // namespace OskUtils::Characters
