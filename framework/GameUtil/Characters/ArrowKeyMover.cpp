/*
 * Turns arrow keys, letter keys and on-screen buttons into bounded steps of the object's position.
 * At start each button that is set gets a pointer handler that raises or lowers one go flag;
 * update() then merges those flags with the keyboard and calls the move methods. Each move checks
 * the switches and its limit itself, so a caller outside update() gets the same rules.
 */
#include "framework/GameUtil/Characters/ArrowKeyMover.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventSystem.h"

namespace OskUtils::Characters {

REGISTER_COMPONENT(ArrowKeyMover);

using engine::KeyCode;
using Events::MouseEventType;

namespace {
bool held(KeyCode arrow, KeyCode letter) { return engine::Input::getKey(arrow) || engine::Input::getKey(letter); }
}  // namespace

void ArrowKeyMover::start() {
    holdWhilePressed(upArrow, &ArrowKeyMover::goUp);
    holdWhilePressed(downArrow, &ArrowKeyMover::goDown);
    holdWhilePressed(leftArrow, &ArrowKeyMover::goLeft);
    holdWhilePressed(rightArrow, &ArrowKeyMover::goRight);
}

// One handler serves all four directions because the flag is passed as a pointer to member. An
// unset arrow is allowed and leaves that direction to the keyboard.
void ArrowKeyMover::holdWhilePressed(const engine::Ref<engine::Collider2D>& arrow, bool ArrowKeyMover::*flag) {
    if (!arrow) return;
    engine::GameObject& button = arrow->gameObject();
    button.setActive(true);
    auto& events = Common::GetOrAddComponent<Events::MouseEventSystem>(button);
    events.MouseEvent.add(*this, [this, flag](engine::GameObject*, MouseEventType type) {
        if (type == MouseEventType::DOWN) this->*flag = true;
        else if (type == MouseEventType::UP) this->*flag = false;
    });
}

// The directions are tried in turn and each move reads the position anew, so left plus up in one
// frame gives a diagonal step.
void ArrowKeyMover::update() {
    if (held(KeyCode::LeftArrow, KeyCode::A) || goLeft) moveLeft();
    if (held(KeyCode::RightArrow, KeyCode::D) || goRight) moveRight();
    if (held(KeyCode::UpArrow, KeyCode::W) || goUp) moveUp();
    if (held(KeyCode::DownArrow, KeyCode::S) || goDown) moveDown();
    // A release anywhere lets go of every arrow, also when the pointer slid off it.
    if (engine::Input::getMouseButtonUp(0) || engine::Input::getMouseButtonUp(1)) goLeft = goRight = goUp = goDown = false;
}

void ArrowKeyMover::moveLeft() {
    if (!canMove || !canMoveLeft) return;
    engine::Vector3 p = transform().position();
    float x = p.x - horizontalSpeed * float(engine::Time::deltaTime());
    // A step that is too long is dropped, not shortened: at x 0.05 with minX 0 and a step of 0.1,
    // the target -0.05 is refused and x stays 0.05.
    if (x >= minX) stepTo(x, p.y);
}

void ArrowKeyMover::moveRight() {
    if (!canMove || !canMoveRight) return;
    engine::Vector3 p = transform().position();
    float x = p.x + horizontalSpeed * float(engine::Time::deltaTime());
    if (x <= maxX) stepTo(x, p.y);
}

void ArrowKeyMover::moveUp() {
    if (!canMove || !canMoveUp) return;
    engine::Vector3 p = transform().position();
    float y = p.y + verticalSpeed * float(engine::Time::deltaTime());
    if (y <= maxY) stepTo(p.x, y);
}

void ArrowKeyMover::moveDown() {
    if (!canMove || !canMoveDown) return;
    engine::Vector3 p = transform().position();
    float y = p.y - verticalSpeed * float(engine::Time::deltaTime());
    if (y >= minY) stepTo(p.x, y);
}

void ArrowKeyMover::stepTo(float x, float y) { transform().setPosition({x, y, transform().position().z}); }

}  // namespace OskUtils::Characters
