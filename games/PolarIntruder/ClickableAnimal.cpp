/*
 * Turns two nested sequences into one tappable animal: Init picks the group, then the kind inside
 * it, and listens for the pointer on the sprite that ends up shown. The references Init fills are
 * what fading, tapping and stamping work on, so it must run before them. A click first tells the
 * listeners and then flips the stamp, which hangs under the sprite.
 */
#include "games/PolarIntruder/ClickableAnimal.h"

#include <string>

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Common/RandomInt.h"
#include "framework/Events/MouseEventSystem.h"

REGISTER_COMPONENT(ClickableAnimal);

using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;
using OskUtils::Visual::ObjectSequence;

void ClickableAnimal::Init(int animalTypeIndex, int animalIndex, engine::Vector3 position) {
    // An index other than 1 is recorded as polar, so `isIntruder` has an answer even when the
    // group lookup below fails.
    _animalType = animalTypeIndex == int(AnimalType::INTRUDER) ? AnimalType::INTRUDER : AnimalType::POLAR;
    setCurrentChildIndex(animalTypeIndex);
    engine::GameObject* group = CurrentChild();
    AnimalSequence = group ? group->getComponent<ObjectSequence>() : nullptr;
    if (!AnimalSequence) {
        engine::Console::logError(gameObject().path() + ": group " + std::to_string(animalTypeIndex) +
                                      " is not a sequence of animal kinds",
                                  this);
        return;
    }
    AnimalSequence->setCurrentChildIndex(animalIndex);
    transform().setPosition(position);
    _animalSprite = AnimalSequence->CurrentChild();
    // With no sprite the renderer stays unset and no handler is added, so `FadeIn` does nothing
    // and taps are not heard.
    if (!_animalSprite) return;
    _animalRenderer = _animalSprite->getComponent<engine::SpriteRenderer>();
    OskUtils::Common::GetOrAddComponent<MouseEventSystem>(*_animalSprite)
        .MouseEvent.add(*this, [this](engine::GameObject* target, MouseEventType type) { onPointer(target, type); });
}

void ClickableAnimal::FadeIn() {
    engine::SpriteRenderer* renderer = _animalRenderer.get();
    if (!renderer) return;
    // Made transparent at once, not when the tween starts, or the animal would stand there fully
    // visible during the delay.
    renderer->color.a = 0;
    // A draw of 250 waits 0.25 s, so that animal is opaque after 0.75 s; separate draws keep a
    // group from appearing in step.
    double delay = OskUtils::Common::randomInt(0, 1001) / 1000.0;
    engine::Tweens::fade(*renderer, 1.0f, 0.5).setDelay(delay);
}

void ClickableAnimal::RemoveStamp() {
    if (engine::GameObject* stamp = _stamp.get()) world().destroy(*stamp);
    // Cleared here so that `hasStamp` is false right away, whenever the world carries out the
    // destruction.
    _stamp = nullptr;
}

int ClickableAnimal::animalIndex() const { return AnimalSequence ? int(AnimalSequence->CurrentChildIndex()) : -1; }

// Reads the children directly and leaves the shown group alone, so it also works on an instance
// that never went through `Init`, as the game's template check needs.
int ClickableAnimal::kindCount(AnimalType group) const {
    size_t index = size_t(group);
    if (index >= children.size() || !children[index]) return 0;
    auto* kinds = children[index]->getComponent<ObjectSequence>();
    return kinds ? kinds->childCount() : 0;
}

void ClickableAnimal::onPointer(engine::GameObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK || !_clickable) return;
    OnClick.invoke(*this, isIntruder());
    toggleStamp();
}

void ClickableAnimal::toggleStamp() {
    if (hasStamp()) {
        RemoveStamp();
        return;
    }
    if (!_stampPrefab || !_animalSprite) return;
    if (engine::GameObject* stamp = _stampPrefab->instantiate(world(), &_animalSprite->transform())) {
        stamp->transform().setLocalPosition({0, 0, 0});
        _stamp = stamp;
    }
}
