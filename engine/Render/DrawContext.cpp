/*
 * Turns sprites, textures and world-space triangles into draw list items in output pixels. Sprites
 * go through `drawTexture`, where a gray material is made from a gray copy of the texture, alone
 * or laid over the coloured one. Clips form a stack whose entries are already cut to the one
 * below, so a pop only has to restore the entry before it.
 */
#include "engine/Render/DrawContext.h"

#include <algorithm>

#include "engine/Render/Material.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"

namespace engine {

void DrawContext::drawTexture(const std::shared_ptr<Texture>& texture, const Rect& src, const Rect& local,
                              const Affine2D& toScreen, Color tint, const Material* material, bool flipX, bool flipY,
                              BlendMode blend) {
    if (!texture || tint.a <= 0 || src.width <= 0 || src.height <= 0) return;
    float x0 = local.x, x1 = local.xMax(), yTop = local.yMax(), yBottom = local.y;
    // Flipping swaps the target edges and leaves the source rectangle as it is, so its width and
    // height stay positive.
    if (flipX) std::swap(x0, x1);
    if (flipY) std::swap(yTop, yBottom);
    Vector2 corners[4] = {toScreen.apply({x0, yTop}), toScreen.apply({x1, yTop}), toScreen.apply({x1, yBottom}),
                          toScreen.apply({x0, yBottom})};
    float gray = material ? material->grayAmount() : 0;
    if (gray <= 0) {
        list_.quad(texture, src, corners, tint, blend);
        return;
    }
    auto grayTexture = texture->grayCopy();
    if (gray >= 1) {
        list_.quad(grayTexture, src, corners, tint, blend);
        return;
    }
    // The gray copy over the coloured picture, as opaque as the amount.
    list_.quad(texture, src, corners, tint, blend);
    Color over = tint;
    // For an opaque picture and tint under alpha blending, an amount of 0.3 gives 0.3 of the gray
    // over 0.7 of the colours.
    over.a *= gray;
    list_.quad(grayTexture, src, corners, over, blend);
}

void DrawContext::drawSprite(const Sprite& sprite, const Affine2D& localToWorld, Color tint, const Material* material,
                             bool flipX, bool flipY) {
    drawTexture(sprite.texture(), sprite.rect(), sprite.localRect(), worldToScreen_ * localToWorld, tint, material, flipX, flipY);
}

void DrawContext::drawTriangles(const std::shared_ptr<Texture>& texture, std::vector<Vertex> vertices, std::vector<int> indices,
                                BlendMode blend) {
    for (Vertex& v : vertices) v.position = worldToScreen_.apply(v.position);
    list_.triangles(texture, std::move(vertices), std::move(indices), blend);
}

void DrawContext::pushClip(const Rect& r) {
    Rect outer = clips_.empty() ? viewport_ : clips_.back();
    float x0 = std::max(r.x, outer.x), y0 = std::max(r.y, outer.y);
    float x1 = std::min(r.xMax(), outer.xMax()), y1 = std::min(r.yMax(), outer.yMax());
    // A clip wholly outside its outer one gets a size of 0, not a negative one. It is still
    // pushed, so that its `popClip` removes the right entry.
    Rect c{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    clips_.push_back(c);
    list_.setClip(c);
}

void DrawContext::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    // After the last pop the pass's viewport is the clip again, so drawing stays inside the pass.
    list_.setClip(clips_.empty() ? viewport_ : clips_.back());
}

}  // namespace engine
