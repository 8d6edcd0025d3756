/*
 * Draws a sprite, or a flat rectangle when there is none, in the colour from drawColor; drawRect
 * shrinks the target only for a sprite with preserveAspect.
 */
#include "engine/UI/Image.h"

#include "engine/Render/DrawContext.h"
#include "engine/Render/Texture.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(Image);

void Image::reflect(Fields<Image>& f) {
    f.base<Graphic>().field("sprite", &Image::sprite).field("preserveAspect", &Image::preserveAspect);
}

Rect Image::drawRect(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->rect().height <= 0 || r.height == 0) return r;
    float pictureAspect = sprite->rect().width / sprite->rect().height;
    float boxAspect = r.width / r.height;
    // A 200x100 picture in a 100x100 box has aspect 2 against 1: it keeps the width, becomes 50
    // high and moves up by 25 to sit centred.
    if (pictureAspect > boxAspect) {
        float h = r.width / pictureAspect;
        return {r.x, r.y + (r.height - h) / 2, r.width, h};
    }
    float w = r.height * pictureAspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
}

void Image::drawGraphic(DrawContext& ctx, const Rect& rect, const Affine2D& toOutput, float groupAlpha) {
    Color c = drawColor(groupAlpha);
    if (c.a <= 0) return;
    if (sprite) {
        ctx.drawTexture(sprite->texture(), sprite->rect(), drawRect(rect), toOutput, c);
        return;
    }
    // Made once, on the first draw without a sprite, and then shared by the images.
    static const std::shared_ptr<Texture> white = Texture::solid(1, 1, Color::white(), "ui-white");
    ctx.drawTexture(white, {0, 0, 1, 1}, rect, toOutput, c);
}

}  // namespace engine
