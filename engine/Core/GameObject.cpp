/*
 * Implements a scene object's place in the hierarchy and its ownership of components. Scene, path
 * and active state are worked out by walking up the transforms, with the active state cached per
 * world hierarchy version. Changes to the active flag and new components are passed on to the
 * world.
 */
#include "engine/Core/GameObject.h"

#include <vector>

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

// The transform is wired up by hand instead of through `attach`, so it is not registered with the
// world here. It is the first component, and `transform_` is valid from then on.
GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto t = Component::create<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const {
    const Transform* root = transform_;
    while (root->parent()) root = root->parent();
    return root->gameObject().scene_;
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

// Walks up to the first ancestor known in this version (or the root), then writes the
// answer down the way it came: each object is worked out once per version.
bool GameObject::activeInHierarchy() const {
    uint64_t version = world_->hierarchyVersion_;
    if (activeKnownAt_ == version) return activeInHierarchy_;
    thread_local std::vector<const GameObject*> path;
    path.clear();
    bool active = true;
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (go.activeKnownAt_ == version) {
            active = go.activeInHierarchy_;
            break;
        }
        path.push_back(&go);
    }
    // Goes from the topmost object down, so each takes in its ancestors' result: flags on, off, on
    // give active, inactive, inactive.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        active = active && (*it)->activeSelf_;
        (*it)->activeInHierarchy_ = active;
        (*it)->activeKnownAt_ = version;
    }
    return activeInHierarchy_;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Must come before the sync, because `activeInHierarchy` answers from its cache until the
    // hierarchy version changes.
    world_->hierarchyChanged();
    world_->syncSubtree(*this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // Taken before the move, after which `c` is null. The owner is set before registration, so the
    // world gets a component that can reach its object.
    Component& ref = *c;
    c->owner_ = this;
    components_.push_back(std::move(c));
    world_->registerComponent(ref);
}

Component* GameObject::addComponent(const std::string& typeName) {
    const ComponentType* type = ComponentRegistry::instance().find(typeName);
    if (!type) {
        Console::logError("Unknown component type '" + typeName + "'");
        return nullptr;
    }
    auto c = type->create();
    Component* raw = c.get();
    attach(std::move(c));
    return raw;
}

}  // namespace engine
