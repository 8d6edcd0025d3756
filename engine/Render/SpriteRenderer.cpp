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

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Renderer::bounds();
    Rect r = sprite->localRect();
    Matrix4x4 m = transform().localToWorldMatrix();
    Vector3 c[4] = {m.multiplyPoint({r.x, r.y, 0}), m.multiplyPoint({r.xMax(), r.y, 0}),
                    m.multiplyPoint({r.xMax(), r.yMax(), 0}), m.multiplyPoint({r.x, r.yMax(), 0})};
    Vector3 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
