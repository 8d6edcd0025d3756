/*
 * Turns an object tree into JSON that SceneBuilder can build again. One walk numbers the objects,
 * and a second writes them, with the numbers shared through a map. Component fields go through the
 * registered field lists, which reach the map by way of the objectRef callback.
 */
#include "engine/Scene/SceneWriter.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/Core/GameObject.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Platform/Console.h"

namespace engine {

namespace {
void assignKeys(const GameObject& go, std::unordered_map<const GameObject*, int64_t>& keys) {
    // The right side is evaluated first, so the size is taken before the insertion: the root gets
    // 0, its first child 1, and that child's first child 2.
    keys[&go] = int64_t(keys.size());
    for (Transform* child : go.transform().children()) assignKeys(child->gameObject(), keys);
}

Json writeNode(const GameObject& go, const std::unordered_map<const GameObject*, int64_t>& keys, WriteContext& ctx) {
    Json node = Json::object();
    node["name"] = go.name();
    node["key"] = keys.at(&go);
    node["active"] = go.activeSelf();
    node["tag"] = go.tag();
    Codec<Vector3>::write(go.transform().localPosition(), node["position"], ctx);
    Codec<Vector3>::write(go.transform().localEulerAngles(), node["rotation"], ctx);
    Codec<Vector3>::write(go.transform().localScale(), node["scale"], ctx);
    Json comps = Json::array();
    for (auto& c : go.components()) {
        // The transform is already written as position, rotation and scale. Components being
        // destroyed are left out of the copy.
        if (c.get() == &go.transform() || c->isDestroying()) continue;
        const ComponentType* type = ComponentRegistry::instance().find(typeid(*c));
        if (!type) {
            Console::logWarning("Copy of '" + go.path() + "' leaves out the unregistered component " + c->typeName());
            continue;
        }
        Json fields;
        writeFields(*type->fields, c.get(), fields, ctx);
        comps.push_back({{"type", type->name}, {"enabled", c->enabled()}, {"fields", std::move(fields)}});
    }
    node["components"] = std::move(comps);
    Json children = Json::array();
    for (Transform* child : go.transform().children()) children.push_back(writeNode(child->gameObject(), keys, ctx));
    node["children"] = std::move(children);
    return node;
}
}  // namespace

Json SceneWriter::write(const GameObject& root) {
    std::unordered_map<const GameObject*, int64_t> keys;
    // Every object needs its number before writing starts: a field may refer to an object further
    // down the tree, and writeNode's keys.at throws for one without a number.
    assignKeys(root, keys);
    WriteContext ctx;
    ctx.objectRef = [&keys](const GameObject& target, Json& out) {
        auto it = keys.find(&target);
        if (it != keys.end()) out = Json{{"key", it->second}};
        else out = Json{{"id", target.instanceId()}};
    };
    return writeNode(root, keys, ctx);
}

}  // namespace engine
