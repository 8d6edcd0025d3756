/*
 * Switches a sprite between half opacity and opaque white, first stopping a running fade so it
 * cannot overwrite the result.
 */
#include "games/ChildrenAndSleighs/PickFade.h"

#include "engine/Tween/Tweens.h"

namespace PickFade {

void pick(engine::SpriteRenderer& sprite) {
    engine::Tweens::kill(sprite);
    engine::Tweens::fade(sprite, pickedAlpha, fadeSeconds);
}

void unpick(engine::SpriteRenderer& sprite) {
    engine::Tweens::kill(sprite);
    sprite.color = engine::Color::white();
}

}  // namespace PickFade
