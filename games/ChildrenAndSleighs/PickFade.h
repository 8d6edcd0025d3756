#pragma once
#include "engine/Render/SpriteRenderer.h"

// How a picked thing shows that it is picked: it turns half see-through, and back.
namespace PickFade {

constexpr float pickedAlpha = 0.5f;
constexpr double fadeSeconds = 0.25;

void pick(engine::SpriteRenderer& sprite);
// Stops the fade; the sprite is white and opaque again.
void unpick(engine::SpriteRenderer& sprite);

}  // namespace PickFade
