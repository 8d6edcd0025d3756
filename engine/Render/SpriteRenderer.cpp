/*
 * Hands a sprite to the DrawContext with its object's local-to-world matrix cut down to a 2D
 * affine transform; without a sprite nothing is drawn.
 */
#include "engine/Render/SpriteRenderer.h"

#include <algorithm>

#include "engine/Core/Transform.h"
#include "engine/Render/DrawContext.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::reflect(Fields<SpriteRenderer>& f) {
    f.base<Renderer>()
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
}

void SpriteRenderer::draw(DrawContext& ctx) {
    if (!sprite) return;
    ctx.drawSprite(*sprite, Affine2D::fromMatrix(transform().localToWorldMatrix()), color, drawMaterial(), flipX, flipY);
}

// The sprite's own rectangle gives the bounds; with no sprite the base class's answer stands in.
Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Renderer::bounds();
    return boundsOfLocalRect(sprite->localRect());
}

}  // namespace engine
