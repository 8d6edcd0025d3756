/*
 * Helpers that walk an object's hierarchy, to recolour its sprites or list its children.
 */
#include "framework/Common/ObjectExtensions.h"

#include "engine/Render/SpriteRenderer.h"

namespace OskUtils::Common {

void SetColorWithChildren(engine::SpriteRenderer& renderer, engine::Color color) {
    for (auto* r : renderer.gameObject().getComponentsInChildren<engine::SpriteRenderer>(true)) r->color = color;
}

std::vector<engine::GameObject*> getChildren(const engine::GameObject& object) {
    std::vector<engine::GameObject*> out;
    // One level deep: grandchildren are left out, and no children gives an empty vector.
    for (engine::Transform* child : object.transform().children()) out.push_back(&child->gameObject());
    return out;
}

}  // namespace OskUtils::Common
