/*
 * Finds, loads and releases pictures, either from an atlas by name or from resources by path.
 */
#include "framework/Interface/VirtualRevista/Assets/PageImageSource.h"

#include "engine/Resources/Resources.h"

namespace OskUtils::Interface::VirtualRevista {

bool PageImageSource::exists(const std::string& path) {
    if (path.empty()) return false;
    // A .json of the same name is not a picture; the picture extensions are then tried in turn.
    if (auto found = engine::Resources::find(path); found && found->extension() != ".json") return true;
    for (const char* ext : {".png", ".svg", ".jpg"})
        if (engine::Resources::find(path + ext)) return true;
    return false;
}

std::shared_ptr<engine::Sprite> PageImageSource::load(const std::string& prefix, const std::string& name) const {
    if (useAtlas) return atlas ? atlas->getSprite(name) : nullptr;
    std::string path = prefix + name;
    return exists(path) ? engine::Sprite::load(path) : nullptr;
}

void PageImageSource::release(std::shared_ptr<engine::Sprite>& sprite) const {
    if (!sprite) return;
    // Copied first, because the reset may destroy the sprite that holds the path.
    std::string path = sprite->path();
    sprite.reset();
    if (!useAtlas) engine::Resources::unloadUnused<engine::Sprite>(path);
}

}  // namespace OskUtils::Interface::VirtualRevista
