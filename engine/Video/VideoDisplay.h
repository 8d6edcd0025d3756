#pragma once
#include <memory>

#include "engine/Core/Ref.h"
#include "engine/Platform/Screen.h"
#include "engine/Render/Affine2D.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Renderer.h"
#include "engine/Video/VideoPlayer.h"

namespace engine {

class Texture;

// Shows a film's picture in a box of `size` world units centred on its object, tinted by
// `color`, letterboxed: the picture keeps its shape, and the rest of the box shows
// `barColor`. Before the first picture the whole box is `barColor`. The film is the
// `player` field, or the video player on the same object.
class VideoDisplay : public Renderer {
public:
    Ref<VideoPlayer> player;
    Color color = Color::white();
    Color barColor = Color::black();
    // The whole reference picture.
    Vector2 size{Screen::referenceWidth / Sprite::defaultPixelsPerUnit, Screen::referenceHeight / Sprite::defaultPixelsPerUnit};

    static void reflect(Fields<VideoDisplay>& f);

    void draw(DrawContext& context) override;
    Bounds bounds() const override;

    // Where the picture goes inside the box, in the object's units (centre at 0, 0).
    Rect pictureRect() const;

private:
    VideoPlayer* source() const;
    void upload(const VideoFrame& frame);
    void askForDrawnSize(VideoPlayer& player, const Rect& picture, const Affine2D& toScreen);

    std::shared_ptr<Texture> texture_;
    uint64_t uploaded_ = 0;  // serial of the picture in texture_
};

}  // namespace engine
