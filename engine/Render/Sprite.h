#pragma once
#include <memory>
#include <string>

#include "engine/Core/Math.h"
#include "engine/Render/Texture.h"

namespace engine {

// A rectangle of a texture with a pivot, measured in world units through its pixels
// per unit (100 on the 1920 x 1080 picture).
class Sprite {
public:
    static constexpr float defaultPixelsPerUnit = 100.0f;

    // By path in the content's Resources/: "Demo/star.png", "Demo/hills.svg",
    // "Demo/fruits#apple" (a sprite of the atlas Demo/fruits.json) or "emoji:🐧".
    // A missing or unreadable picture gives null and one error line naming the path.
    static std::shared_ptr<Sprite> load(const std::string& path);
    // `rect` in texture pixels from the top-left corner; `pivot` 0..1 from the
    // bottom-left corner of the rectangle.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = defaultPixelsPerUnit, std::string name = "");
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture);

    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // The sprite's rectangle in its own units, around the pivot.
    Rect localRect() const;

private:
    friend class SvgSprites;
    friend class SpriteAtlas;
    std::string path_, name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = defaultPixelsPerUnit;
};

}  // namespace engine
