#include "engine/Video/VideoDisplay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Render/DrawContext.h"
#include "engine/Render/Texture.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(VideoDisplay);

namespace {
constexpr int maxPictureSide = 4096;

const std::shared_ptr<Texture>& whitePixel() {
    static std::shared_ptr<Texture> t = Texture::solid(1, 1, Color::white(), "white pixel");
    return t;
}
}  // namespace

void VideoDisplay::reflect(Fields<VideoDisplay>& f) {
    f.base<Renderer>()
        .field("player", &VideoDisplay::player)
        .field("color", &VideoDisplay::color)
        .field("barColor", &VideoDisplay::barColor)
        .field("size", &VideoDisplay::size);
}

VideoPlayer* VideoDisplay::source() const {
    if (VideoPlayer* p = player.get()) return p;
    return getComponent<VideoPlayer>();
}

Rect VideoDisplay::pictureRect() const {
    Rect box{-size.x / 2, -size.y / 2, size.x, size.y};
    VideoPlayer* p = source();
    if (!p || p->frame().empty() || size.x <= 0 || size.y <= 0) return box;
    // The film's own shape: the picture may come at the size it is drawn.
    bool known = p->filmWidth() > 0 && p->filmHeight() > 0;
    float picture = known ? float(p->filmWidth()) / float(p->filmHeight()) : float(p->frame().width) / float(p->frame().height);
    if (size.x / size.y > picture) {
        float w = size.y * picture;  // bars left and right
        return {-w / 2, box.y, w, size.y};
    }
    float h = size.x / picture;  // bars above and below
    return {box.x, -h / 2, size.x, h};
}

void VideoDisplay::upload(const VideoFrame& frame) {
    if (uploaded_ == frame.serial && texture_) return;
    if (!texture_ || texture_->width() != frame.width || texture_->height() != frame.height)
        texture_ = Texture::solid(frame.width, frame.height, Color::black(), "film picture");
    SDL_Surface* s = texture_->surface();
    // Both are 32-bit ARGB words.
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), frame.row(y), size_t(frame.width) * 4);
    texture_->markChanged();
    uploaded_ = frame.serial;
}

void VideoDisplay::draw(DrawContext& ctx) {
    Affine2D toScreen = ctx.worldToScreen() * Affine2D::fromMatrix(transform().localToWorldMatrix());
    Rect box{-size.x / 2, -size.y / 2, size.x, size.y};
    ctx.drawTexture(whitePixel(), {0, 0, 1, 1}, box, toScreen, barColor, drawMaterial());
    VideoPlayer* p = source();
    if (!p || p->frame().empty()) return;
    upload(p->frame());
    Rect picture = pictureRect();
    askForDrawnSize(*p, picture, toScreen);
    ctx.drawTexture(texture_, {0, 0, float(texture_->width()), float(texture_->height())}, picture, toScreen, color,
                    drawMaterial());
}

// The picture at the size it covers on the screen, in whole pixels as the renderer cuts
// them: drawn 1:1, it needs no stretched copy each frame. Turned or mirrored pictures, and
// sizes past what a texture holds, keep the film's own size.
void VideoDisplay::askForDrawnSize(VideoPlayer& p, const Rect& picture, const Affine2D& toScreen) {
    Vector2 topLeft = toScreen.apply({picture.x, picture.yMax()});
    Vector2 topRight = toScreen.apply({picture.xMax(), picture.yMax()});
    Vector2 bottomLeft = toScreen.apply({picture.x, picture.y});
    float w = topRight.x - topLeft.x, h = bottomLeft.y - topLeft.y;
    bool aligned = std::abs(topRight.y - topLeft.y) < 0.01f && std::abs(bottomLeft.x - topLeft.x) < 0.01f;
    int width = int(w), height = int(h);
    if (!aligned || width < 1 || height < 1 || width > maxPictureSide || height > maxPictureSide) width = height = 0;
    p.setPictureSize(width, height);
}

Bounds VideoDisplay::bounds() const { return boundsOfLocalRect({-size.x / 2, -size.y / 2, size.x, size.y}); }

}  // namespace engine
