/*
 * Lets one answer card react to the finger and to the verdict on its animal. Init puts an animal
 * on the plate and closes the card to taps, Ready opens it, a CLICK then raises OnShapeClicked,
 * and the verdict comes back through AnswerChecked. A valid _shapeScaleTween stands for
 * "enlarged", so every method that resets the scale also drops that handle.
 */
#include "games/AnimalSequence/WarmArea_ClickableShape.h"

#include "engine/Core/Transform.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Common/RandomInt.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Events/MouseEventSystem.h"

REGISTER_COMPONENT(WarmArea_ClickableShape);

using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;

void WarmArea_ClickableShape::start() {
    ObjectSequence::start();
    OskUtils::Common::GetOrAddComponent<MouseEventSystem>(gameObject())
        .MouseEvent.add(*this, [this](engine::GameObject*, MouseEventType type) { onPointer(type); });
    // The card grows under a finger that rests on it, so the pointer layer must report movement.
    OskUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
}

void WarmArea_ClickableShape::Init(int animalIndex) {
    _canClick = false;
    setCurrentChildIndex(animalIndex);
    engine::GameObject* shown = CurrentChild();
    _animalRenderer = shown ? shown->getComponent<engine::SpriteRenderer>() : nullptr;
    // The first renderer is the animal's, the second the plate's own, and either may be null. Both
    // get the plain material back, which undoes the grey of an earlier wrong answer.
    for (engine::SpriteRenderer* renderer : {_animalRenderer.get(), getComponent<engine::SpriteRenderer>()})
        if (renderer) renderer->setSharedMaterial(_defaultMaterial ? _defaultMaterial : engine::Material::defaultMaterial());
    // The enlargement ends before the scale is set below, or it would go on writing its own scale
    // over the reset.
    stopEnlargement();
    transform().setLocalEulerAngles({0, 0, 0});
    // A card that flew into the row while it was enlarged comes back at its own size.
    transform().setLocalScale({1, 1, 1});
}

bool WarmArea_ClickableShape::AnswerChecked(bool good) {
    if (good) return good;
    _canClick = false;
    // The plate turns grey too: an elephant or a zebra looks much the same in grey.
    if (_grayScaleMaterial)
        for (engine::SpriteRenderer* renderer : {_animalRenderer.get(), getComponent<engine::SpriteRenderer>()})
            if (renderer) renderer->setSharedMaterial(_grayScaleMaterial);
    // This also ends a shrink begun by shrinkBack, which no field holds. With the handle emptied
    // as well, a later EXIT starts no second shrink.
    engine::Tweens::kill(transform());
    _shapeScaleTween = {};
    transform().setLocalScale({1, 1, 1});
    // The draw gives 0 or 1: 0 tilts the card to -10 degrees, 1 to 10.
    float tilt = OskUtils::Common::randomInt(0, 2) == 0 ? -WRONG_TILT_DEGREES : WRONG_TILT_DEGREES;
    engine::Tweens::rotate(transform(), {0, 0, tilt}, WRONG_TILT_SECONDS);
    return good;
}

bool WarmArea_ClickableShape::isGrey() const {
    const engine::SpriteRenderer* renderer = _animalRenderer.get();
    return renderer && renderer->sharedMaterial() && renderer->sharedMaterial()->grayAmount() > 0;
}

void WarmArea_ClickableShape::onPointer(MouseEventType type) {
    switch (type) {
        case MouseEventType::CLICK:
            if (_canClick) OnShapeClicked.invoke(GetCurrentAnimalIndex(), *this);
            break;
        case MouseEventType::OVER:
        case MouseEventType::ENTER:
            // OVER can repeat while the finger rests; the handle keeps the growth from starting
            // afresh each time.
            if (_canClick && !_shapeScaleTween.valid()) enlarge();
            break;
        case MouseEventType::EXIT:
            // EXIT does not ask _canClick, so a card closed to taps while enlarged still shrinks.
            if (_shapeScaleTween.valid()) shrinkBack();
            break;
        default:
            break;
    }
}

void WarmArea_ClickableShape::enlarge() {
    // A shrink from the last EXIT may still run and would pull the scale the other way.
    engine::Tweens::kill(transform());
    _shapeScaleTween = engine::Tweens::scale(transform(), HOVER_SCALE, HOVER_SECONDS).setEase(engine::Ease::OutExpo);
}

void WarmArea_ClickableShape::shrinkBack() {
    stopEnlargement();
    engine::Tweens::scale(transform(), 1.0f, HOVER_BACK_SECONDS).setEase(engine::Ease::InOutExpo);
}

void WarmArea_ClickableShape::stopEnlargement() {
    if (_shapeScaleTween.valid()) _shapeScaleTween.kill();
    _shapeScaleTween = {};
}
