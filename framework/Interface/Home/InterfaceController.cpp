/*
 * Animates a list of buttons and moves one highlight object among them. start() wires the buttons
 * that have a sprite to HandleButton, shrinks the chapter buttons and lets them grow in, then
 * launches focusLoop, which keeps calling DoFocus. Pointer events and the timed wave act on the
 * same transforms through the tween system, so HandleButton kills running tweens before it begins
 * its own.
 */
#include "framework/Interface/Home/InterfaceController.h"

#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Sound/SoundManager.h"

namespace OskUtils::Interface {

using OskUtils::Events::MouseEventType;

// Tests for the prefix only: "cap3" and "capital" both pass, "Cap3" and "intro" do not.
bool InterfaceController::isChapterButton(const engine::GameObject& button) { return button.name().rfind("cap", 0) == 0; }

void InterfaceController::start() {
    if (mouseOverClip) hoverSound_ = Sound::SoundManager::getInstance()->addSound(mouseOverClip, Sound::SoundManager::SFX);
    if (!clickableButtons.empty() && clickableButtons[0]) highlight(*clickableButtons[0]);
    // The count starts at 3 and rises with each chapter button, so the first grows after 3 * 0.05
    // = 0.15 s and the next after 0.2 s.
    int k = 3;
    for (auto& button : clickableButtons) {
        if (!button || !button->getComponentInChildren<engine::SpriteRenderer>()) continue;
        button->getOrAddComponent<OskUtils::Events::MouseEventSystem>().MouseEvent.add(
            *this, [this](engine::GameObject* target, MouseEventType type) { HandleButton(target, type); });
        if (!isChapterButton(*button)) continue;
        // Not quite 0: a collider of no area drops out of physics with a warning.
        button->transform().setLocalScale({0.01f, 0.01f, 1});
        engine::Tweens::scale(button->transform(), 1.0f, 0.5).setEase(easeType).setDelay(k * 0.05);
        ++k;
    }
    startRoutine(focusLoop());
    OskUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
}

engine::Routine InterfaceController::focusLoop() {
    // With the default times the first wave comes 3 seconds after the start and later ones 6
    // seconds apart.
    co_await engine::waitForSeconds(focusTime);
    while (true) {
        DoFocus();
        // A zero repeat would spin within one frame.
        co_await engine::waitForSeconds(std::max(focusRepeatTime, 0.1f));
    }
}

void InterfaceController::DoFocus() {
    int i = 0;
    for (auto& button : clickableButtons) {
        if (!button || !isChapterButton(*button)) continue;
        engine::Transform& t = button->transform();
        t.setLocalScale({1, 1, 1});
        engine::Tweens::scale(t, 1.1f, 0.5).setEase(easeType).setDelay(i * 0.05);
        engine::Tweens::scale(t, 1.0f, 0.5).setEase(engine::Ease::InOutBack).setDelay(i * 0.1);
        ++i;
    }
}

void InterfaceController::highlight(engine::GameObject& button) {
    if (!mouseOverTarget) return;
    engine::Transform& t = mouseOverTarget->transform();
    t.setParent(&button.transform(), false);
    // Reset after the move, so that the highlight lines up with its new parent whatever offset it
    // had before.
    t.setLocalPosition({0, 0, 0});
    t.setLocalScale({1, 1, 1});
    t.setLocalEulerAngles({0, 0, 0});
}

void InterfaceController::HandleButton(engine::GameObject* target, MouseEventType type) {
    // While a scene is loading, enter and exit are both ignored.
    if (!target || Navigation::Navigator::getInstance().isLoading()) return;
    engine::Transform& t = target->transform();
    if (type == MouseEventType::EXIT) {
        engine::Tweens::kill(t);
        engine::Tweens::localRotate(t, {0, 0, 0}, 0.25).setEase(engine::Ease::OutExpo);
        return;
    }
    if (type != MouseEventType::ENTER) return;
    if (isChapterButton(*target)) highlight(*target);
    engine::Tweens::kill(t);
    // The kill may have stopped a scale tween partway, so full size is restored here.
    t.setLocalScale({1, 1, 1});
    float angle = std::bernoulli_distribution(0.5)(random_) ? -10.0f : 10.0f;
    engine::Tweens::localRotate(t, {0, 0, angle}, 0.25).setEase(engine::Ease::OutExpo);
    playHoverSound();
}

void InterfaceController::onPointerEnter(engine::PointerEventData&) { playHoverSound(); }

void InterfaceController::playHoverSound() {
    if (!hoverSound_) return;
    auto sounds = Sound::SoundManager::getInstance();
    sounds->CleanUp();
    sounds->Play(hoverSound_);
}

REGISTER_COMPONENT(InterfaceController);

}  // namespace OskUtils::Interface
