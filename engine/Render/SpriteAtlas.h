#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Render/Sprite.h"

namespace engine {

// Named sprites cut from one picture, described by a JSON file of Resources/:
//   {"texture": "Demo/sheet.png", "pixelsPerUnit": 100,
//    "sprites": [{"name": "apple", "rect": [x, y, w, h], "pivot": [0.5, 0.5]}],
//    "grid": {"columns": 4, "rows": 2, "prefix": "boom_"}}
// Rectangles are in pixels from the top-left corner; a grid cuts the whole picture
// into equal cells named prefix + index, row by row.
class SpriteAtlas {
public:
    static std::shared_ptr<SpriteAtlas> load(const std::string& path);

    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    size_t spriteCount() const { return sprites_.size(); }
    std::shared_ptr<Sprite> getSprite(const std::string& name) const;
    const std::vector<std::shared_ptr<Sprite>>& getSprites() const { return sprites_; }

private:
    bool build();
    std::string path_, name_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
