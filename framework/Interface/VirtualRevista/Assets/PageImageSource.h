#pragma once
#include <memory>
#include <string>

#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteAtlas.h"

namespace OskUtils::Interface::VirtualRevista {

// Where the magazine's pictures come from: the sprites of one atlas, or the resources
// folder at a path prefix. A picture that is not there is an empty entry, not an error:
// most pages have fewer details than the naming allows.
class PageImageSource {
public:
    bool useAtlas = false;
    std::shared_ptr<engine::SpriteAtlas> atlas;

    // The picture `name`; with the atlas the prefix is ignored. Null when there is none.
    std::shared_ptr<engine::Sprite> load(const std::string& prefix, const std::string& name) const;
    // Drops the picture; from the resources folder it is unloaded once nothing else holds it.
    void release(std::shared_ptr<engine::Sprite>& sprite) const;

    // A picture file at this resources path (with or without its extension).
    static bool exists(const std::string& path);
};

}  // namespace OskUtils::Interface::VirtualRevista
