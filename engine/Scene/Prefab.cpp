/*
 * Finds template data by name, keeps a copy of it in a prefab cached under that name, and builds a
 * new object tree from the copy at each instantiation.
 */
#include "engine/Scene/Prefab.h"

#include <nlohmann/json.hpp>

#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/SceneBuilder.h"

namespace engine {

std::shared_ptr<Prefab> Prefab::load(const std::string& name) {
    return Resources::cached<Prefab>(name, [&]() -> std::shared_ptr<Prefab> {
        const nlohmann::json* data = SceneBuilder::findTemplate(name);
        if (!data) {
            Console::logError("No template 'templates/" + name + ".json'");
            return nullptr;
        }
        auto p = std::make_shared<Prefab>();
        p->name_ = name;
        // Copied so that the prefab owns its data, however long the pointer from findTemplate
        // stays valid.
        p->data_ = std::make_shared<const nlohmann::json>(*data);
        return p;
    });
}

GameObject* Prefab::instantiate(World& world, Transform* parent) const {
    return SceneBuilder::buildObject(world, *data_, "templates/" + name_ + ".json", parent);
}

}  // namespace engine
