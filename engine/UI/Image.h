#pragma once
#include <memory>

#include "engine/Render/Sprite.h"
#include "engine/UI/Graphic.h"

namespace engine {

// A picture stretched over its rectangle, tinted by its colour; without a sprite it is a
// plain rectangle of its colour (panels, bars, dimmers). `preserveAspect` fits the
// picture inside the rectangle without stretching it, centred.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;

    static void reflect(Fields<Image>& f);

    // The part of a rectangle the picture covers.
    Rect drawRect(const Rect& rect) const;
    void drawGraphic(DrawContext& context, const Rect& rect, const Affine2D& localToOutput, float groupAlpha) override;
};

}  // namespace engine
