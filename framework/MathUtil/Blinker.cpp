/*
 * Runs a caret's blinking as a looping routine that enabling the component starts. The loop
 * rereads the blink flag on each pass, so other code only has to set that flag. While it is off,
 * the per-frame update can hide the sprite.
 */
#include "framework/MathUtil/Blinker.h"

#include "engine/Core/GameObject.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::MathUtil {

REGISTER_COMPONENT(Blinker);

namespace {
bool sameColor(engine::Color a, engine::Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
}  // namespace

void Blinker::start() { takeOwnRenderer(); }

void Blinker::onEnable() {
    takeOwnRenderer();
    if (!needsReactivation) return;
    needsReactivation = false;
    // The old loop ends before a new one starts, since two would toggle the colour against each
    // other.
    if (routine) stopRoutine(routine);
    setColor(fullColor);
    routine = startRoutine(blinkRoutine());
}

void Blinker::onDisable() { needsReactivation = true; }

void Blinker::onDestroy() {
    blinkerActive = false;
    if (routine) stopRoutine(routine);
}

void Blinker::update() {
    if (hideAfterDisplay && !blink) setColor(engine::Color::clear());
}

void Blinker::takeOwnRenderer() {
    if (!blinkerRenderer) blinkerRenderer = getComponent<engine::SpriteRenderer>();
}

void Blinker::setColor(engine::Color c) {
    if (blinkerRenderer) blinkerRenderer->color = c;
}

engine::Routine Blinker::blinkRoutine() {
    while (blinkerActive) {
        if (!blink || !blinkerRenderer) {
            // Without this wait the idle loop would spin within one frame and never give control
            // back.
            co_await engine::waitForEndOfFrame();
            continue;
        }
        setColor(sameColor(blinkerRenderer->color, fullColor) ? blinkColor : fullColor);
        co_await engine::waitForSeconds(blinkDuration);
    }
}

}  // namespace OskUtils::MathUtil
