/*
 * Runs the life of one fish, from its fade-in to its swim off the screen. InitFish picks kind and
 * shape, wires the taps and opens them after a short wait. A tap is only reported through
 * OnFishClickDelegate; the listener decides whether it was right and then starts SetColored, which
 * colours the fish and goes on into Move. Move reports OnFishDestroy and then destroys the object.
 */
#include "games/FishShapes/Fish.h"

#include <cmath>
#include <string>

#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Common/RandomInt.h"
#include "framework/Events/MouseEventSystem.h"

REGISTER_COMPONENT(Fish);

using engine::Console;
using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;

// Null when no kind is current or the kind lacks the named child; callers must check.
engine::GameObject* Fish::GetCurrentFish() const {
    engine::GameObject* kind = CurrentChild();
    engine::Transform* fish = kind ? kind->transform().find(fishChildName) : nullptr;
    return fish ? &fish->gameObject() : nullptr;
}

// Gives -1 until InitFish has found a shape sequence.
int Fish::GetCurrentShapeIndex() const { return _shapeSequence ? int(_shapeSequence->CurrentChildIndex()) : -1; }

engine::Routine Fish::InitFish(int shapeIndex, int fishIndex, std::shared_ptr<engine::Sprite> fishColoredSprite) {
    setCurrentChildIndex(fishIndex);
    engine::GameObject* fish = GetCurrentFish();
    if (!fish) {
        Console::logError(gameObject().path() + ": kind " + std::to_string(fishIndex) + " has no child '" + fishChildName +
                              "'; this fish cannot be tapped",
                          this);
        // Leaves before the tap handler is added and before _canClick is set, so such a fish stays
        // on screen but does not react.
        co_return;
    }
    _shapeSequence = fish->getComponentInChildren<OskUtils::Visual::ObjectSequence>(true);
    // A missing shape is only logged; the fish still appears and reports shape -1 when tapped.
    if (_shapeSequence) _shapeSequence->setCurrentChildIndex(shapeIndex);
    else Console::logError(fish->path() + ": no shape sequence under the fish; it carries no shape", this);
    _coloredFishSprite = std::move(fishColoredSprite);
    _fishInstance = fish->getComponent<engine::SpriteRenderer>();
    fadeIn(*fish);
    OskUtils::Common::GetOrAddComponent<MouseEventSystem>(*fish).MouseEvent.add(
        *this, [this](engine::GameObject* target, MouseEventType type) { onPointer(target, type); });
    engine::Vector3 scale = transform().localScale();
    // The draw gives 0 or 1, so the fish is mirrored about half the time. swimTarget later reads
    // the direction from this sign.
    scale.x = OskUtils::Common::randomInt(0, 2) == 0 ? 1.0f : -1.0f;
    transform().setLocalScale(scale);
    co_await engine::waitForSeconds(readySeconds);
    _canClick = true;
}

void Fish::fadeIn(engine::GameObject& fish) {
    for (engine::SpriteRenderer* sprite : fish.getComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Made transparent at once, so that the fish does not show at full strength before its
        // tween begins.
        sprite->color.a = 0;
        engine::Tweens::fade(*sprite, 1.0f, fadeInSeconds).setTarget(*sprite);
    }
}

void Fish::onPointer(engine::GameObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK || !_canClick || _isColored) return;
    OnFishClickDelegate.invoke(*this, GetCurrentShapeIndex());
}

// Taps close before the wait, so a second tap during the 0.7 seconds cannot report the fish again.
engine::Routine Fish::SetColored() {
    _canClick = false;
    if (_shapeSequence) _shapeSequence->gameObject().setActive(false);
    if (_fishInstance && _coloredFishSprite) _fishInstance->sprite = _coloredFishSprite;
    co_await engine::waitForSeconds(colouredSeconds);
    _isColored = true;
    co_await Move();
}

engine::Vector3 Fish::swimTarget() const {
    // Mirrored fish end at x = 14 and the others at x = -14, at their present height.
    engine::Vector3 at = transform().position();
    // A fish drawn facing left looks right when mirrored.
    return {transform().localScale().x < 0 ? offScreenX : -offScreenX, at.y, 0};
}

float Fish::swimSeconds() const { return swimSpeed.calcTime(transform().position(), swimTarget()); }

void Fish::drawOn(const char* sortingLayer) {
    for (engine::SpriteRenderer* sprite : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->sortingLayerName = sortingLayer;
}

engine::Routine Fish::Move() {
    drawOn(swimLayer);
    // Worked out before the tween starts, because it depends on where the fish is now. At five
    // units in half a second, 18 units take 1.8 seconds.
    const float seconds = swimSeconds();
    engine::Tweens::moveX(transform(), swimTarget().x, seconds).setEase(engine::Ease::Linear);
    co_await engine::waitForSeconds(seconds);
    // Listeners are told while the fish still exists, since they receive a reference to it.
    OnFishDestroy.invoke(*this);
    world().destroy(gameObject());
}
