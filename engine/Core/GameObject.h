/*
 * Declares the scene object, which owns its components and finds them by type on itself, below it
 * or above it. The searches use `dynamic_cast`, so a base class matches too, and they pass over
 * components being destroyed. Searches down follow the transform's children and by default leave
 * out inactive objects; the search up ignores active state. The component's own lookup templates
 * are defined at the end, where this class is complete.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Transform.h"

namespace engine {

class Scene;
class World;

// A scene object: a name, an active flag, a transform and its components.
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // Needs no null check, since the constructor sets the pointer.
    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    Scene* scene() const;
    // "Root/Child/Grandchild"
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // The component lives on the heap, so the returned reference survives growth of `components_`,
    // but not the component's removal.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = Component::create<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // By registered type name; nullptr (and a console error) for an unknown name.
    Component* addComponent(const std::string& typeName);

    // With several matches, the one added first wins.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // A component derived from T counts as present, so nothing is added then.
    template <class T>
    T& getOrAddComponent() {
        if (T* t = getComponent<T>()) return *t;
        return addComponent<T>();
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole subtree, as its descendants are
        // inactive too.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        // Depth first: a grandchild under the first child is found before a match on the second
        // child.
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // The order is each object's own matches, then those of its children in turn; empty when
    // nothing matches.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        // Starts at this object itself, so a match here comes before one on a parent.
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* found = t->gameObject().getComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool isDestroying() const { return destroying_; }

private:
    friend class World;
    friend class SceneBuilder;
    friend class Transform;
    // Private, so only the friends can make an object.
    GameObject(World& world, std::string name);

    void attach(std::unique_ptr<Component> c);
    // Appends to one shared list through the whole recursion, so no lists are built and joined per
    // level beyond each object's own matches.
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().collectInChildren(out, includeInactive);
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroying_ = false;
    // activeInHierarchy as of the world's hierarchy version `activeKnownAt_`: every
    // component asks each frame, and a walk to the root each time is quadratic in depth.
    mutable bool activeInHierarchy_ = true;
    // Mutable like the flag above, since the const `activeInHierarchy` fills both in. The flag
    // means nothing unless this equals the world's current version.
    mutable uint64_t activeKnownAt_ = 0;
    Scene* scene_ = nullptr;  // for root objects; children take their root's
    // Not an owner: it points at the transform held in `components_`, which must stay there as
    // long as the object lives.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }
template <class T> std::vector<T*> Component::getComponents() const { return owner_->getComponents<T>(); }
template <class T> T* Component::getComponentInChildren(bool inactive) const { return owner_->getComponentInChildren<T>(inactive); }
template <class T> T* Component::getComponentInParent() const { return owner_->getComponentInParent<T>(); }

}  // namespace engine
