/*
 * Drives a black sprite through tweened colour fades and tracks its progress in currentState.
 * FadeIn and FadeOut first ask refusesFade, then call enterTransition, which shows the veil and
 * reports IN_TRANSITION before the tween starts; the tween's completion sets and reports the final
 * state. FadeInOut chains the two in a routine. KillFade ends the cycle for good, since nothing
 * here clears Killed again.
 */
#include "framework/Visual/FadeScreen/FadeScreen.h"

#include <stdexcept>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"

namespace OskUtils::Visual {

REGISTER_COMPONENT(FadeScreen);

using engine::Color;
using engine::Console;

FadeScreen& FadeScreen::CreateFadeScreen(FadeState initialState, const std::string& layerName) {
    engine::GameObject& go = engine::World::current().createObject(objectName);
    FadeScreen& screen = go.addComponent<FadeScreen>();
    screen.layerName = layerName;
    screen.currentState = initialState;
    // Must come after the two assignments above, because it reads the layer name and picks the
    // first colour from the state.
    screen.initialise();
    return screen;
}

void FadeScreen::initialise() {
    auto& renderer = gameObject().getOrAddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::Sprite::create(engine::Texture::blackPixel());
    renderer.sortingLayerName = layerName;
    sRenderer = renderer;
    transform().setLocalScale({veilWidth, veilHeight, 1});
    setVeilColor(currentState == FadeState::INVISIBLE ? transparent : Color::black());
    gameObject().setActive(false);
}

void FadeScreen::setVeilColor(Color c) {
    if (engine::SpriteRenderer* r = sRenderer.get()) r->color = c;
}

bool FadeScreen::refusesFade() const {
    if (Killed) {
        Console::logWarning("Fade screen instance cannot be re-used after kill! Method call will be ignored!");
        return true;
    }
    if (currentState == FadeState::IN_TRANSITION) {
        Console::logWarning("Cannot start new fade operation because one is already in progress!");
        return true;
    }
    return false;
}

void FadeScreen::enterTransition(Color from) {
    // A veil placed by a scene rather than made by CreateFadeScreen gets its picture now.
    if (!sRenderer) initialise();
    setVeilColor(from);
    gameObject().setActive(true);
    currentState = FadeState::IN_TRANSITION;
    FadeEvent.invoke(*this, FadeState::IN_TRANSITION);
}

void FadeScreen::FadeIn(float speed) {
    if (refusesFade()) return;
    enterTransition(transparent);
    if (engine::SpriteRenderer* r = sRenderer.get())
        engine::Tweens::color(*r, Color::black(), speed).setEase(engine::Ease::Linear).onComplete([this] {
            // Set before the event, so a handler that starts the next fade at once is not refused
            // as still in transition.
            currentState = FadeState::VISIBLE;
            FadeEvent.invoke(*this, FadeState::VISIBLE);
        });
}

void FadeScreen::FadeOut(float speed) {
    if (refusesFade()) return;
    enterTransition(Color::black());
    if (engine::SpriteRenderer* r = sRenderer.get())
        engine::Tweens::color(*r, transparent, speed).setEase(engine::Ease::Linear).onComplete([this] {
            currentState = FadeState::INVISIBLE;
            // Hidden before the event: a handler may start a new fade, which activates the veil,
            // and hiding it afterwards would undo that.
            gameObject().setActive(false);
            FadeEvent.invoke(*this, FadeState::INVISIBLE);
        });
}

void FadeScreen::FadeInOut(float speed, float delay) {
    if (refusesFade()) return;
    if (!sRenderer) initialise();
    setVeilColor(transparent);
    gameObject().setActive(true);
    startRoutine(fadeInOut(speed, delay));
}

engine::Routine FadeScreen::fadeInOut(float speed, float delay) {
    if (!Killed) FadeIn(speed);
    // `speed` is the length of a fade in seconds and the wait starts along with the fade-in, so a
    // speed of 0.5 and a delay of 2 wait 2.5 seconds in all.
    co_await engine::waitForSeconds(double(delay) + double(speed));
    // Lets the fade-in's completion run first; while the state is still IN_TRANSITION, FadeOut
    // would be refused.
    co_await engine::waitForEndOfFrame();
    if (!Killed) FadeOut(speed);
}

void FadeScreen::KillFade(FadeState stateAfterKill, bool triggerEvent) {
    // Thrown before anything changes, so a running fade goes on undisturbed.
    if (stateAfterKill == FadeState::IN_TRANSITION) throw std::invalid_argument("Invalid state for kill!");
    if (engine::SpriteRenderer* r = sRenderer.get()) engine::Tweens::kill(*r, true);
    // Colour and state are written after the tween is killed, so the chosen end state has the last
    // word.
    setVeilColor(stateAfterKill == FadeState::VISIBLE ? Color::black() : transparent);
    currentState = stateAfterKill;
    Killed = true;
    if (triggerEvent) FadeEvent.invoke(*this, stateAfterKill);
}

}  // namespace OskUtils::Visual
