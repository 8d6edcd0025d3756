#pragma once
#include <memory>

#include "engine/Render/Renderer.h"
#include "engine/Render/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform, tinted by `color` (alpha included).
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    static void reflect(Fields<SpriteRenderer>& f);

    void draw(DrawContext& context) override;
    Bounds bounds() const override;
};

}  // namespace engine
