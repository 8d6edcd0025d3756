/*
 * Switches a piece between its looks: at rest, selected with glow and shake, and exploding. The
 * two shake tweens are started by Selected and ended by UnSelected.
 */
#include "games/MatchThree/TarvikCrushElement.h"

#include "engine/Core/Transform.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/Tweens.h"

REGISTER_COMPONENT(TarvikCrushElement);

void TarvikCrushElement::awake() { sRenderer = getComponent<engine::SpriteRenderer>(); }

// The piece is not destroyed here: it stops matching, blocks, and swaps its picture for the
// explosion.
void TarvikCrushElement::Explode() {
    matchable = false;
    isBlocking = true;
    showSelection(false);
    if (sRenderer) sRenderer->setEnabled(false);
    if (explosionObject) explosionObject->setActive(true);
    if (explosionAnimation) explosionAnimation->setEnabled(true);
}

void TarvikCrushElement::Selected() {
    // Ends any shakes still running, so that selecting twice does not stack them.
    UnSelected();
    showSelection(true);
    shakePosition = engine::Tweens::shakePosition(transform(), 0.5, {0, 0.08f, 0}, 1, 200, true)
                        .setEase(engine::Ease::Linear)
                        .setLoops(-1);
    shakeRotation = engine::Tweens::shakeRotation(transform(), 0.2, {0, 0, 10}, 1, 200, true)
                        .setEase(engine::Ease::Linear)
                        .setLoops(-1);
}

void TarvikCrushElement::UnSelected() {
    showSelection(false);
    for (engine::Tween* shake : {&shakePosition, &shakeRotation}) {
        if (!shake->isActive()) continue;
        // Rewinding comes before the kill, which would otherwise leave the piece at whatever
        // offset the shake had reached.
        shake->rewind();
        shake->kill();
        *shake = engine::Tween();
    }
}

// A special piece leaves its parent and answers true; any other stays where it is and answers
// false.
bool TarvikCrushElement::BottomedOut() {
    if (!isSpecial()) return false;
    transform().setParent(nullptr, true);
    return true;
}

void TarvikCrushElement::showSelection(bool shown) {
    if (selectionObject) selectionObject->setActive(shown);
}
