#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Behaviour attached to a scene object. The world calls the hooks in this order:
// awake, onEnable, start (before the first update), fixedUpdate/update/lateUpdate every
// frame while active and enabled, onDisable, onDestroy; onApplicationQuit when quitting.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return destroying_; }

    // The registered type name ("SpriteRenderer"), or the C++ name when unregistered.
    std::string typeName() const;

    // Routines run on this component and stop with its object.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Conveniences that forward to the object.
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}
    // The window went to the background (paused) or came back.
    virtual void onApplicationPause(bool /*paused*/) {}

    // Whether the world calls update, lateUpdate and fixedUpdate (read once, at creation);
    // start runs either way.
    virtual bool wantsFrameCallbacks() const { return true; }
    // A component with frame callbacks whose next ones would change nothing until input
    // comes says so here; while every component rests, a still screen lets the loop sleep.
    virtual bool isIdle() const { return false; }

private:
    friend class GameObject;
    friend class World;
    friend class SceneBuilder;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroying_ = false;
    size_t runningIndex_ = SIZE_MAX;  // slot in the world's update list
};

}  // namespace engine
