#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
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

    // Every component is made here (adding one, reading one from a scene), so that it
    // knows whether its class overrides a frame callback.
    template <class T, class... Args>
    static std::unique_ptr<T> create(Args&&... args);

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return destroying_; }
    // A class's `drawRole` constant (renderers and cameras have one), 0 for the rest: the
    // frame's walk for what to draw asks this of every component, and a cast each time
    // was a good part of that walk.
    int drawRole() const { return drawRole_; }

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

    // Whether the world calls update, lateUpdate, fixedUpdate and the application hooks
    // (read once, at creation); start runs either way. By default: whether the class
    // overrides one of them. The hooks are public, so that the test can see them.
    virtual bool wantsFrameCallbacks() const { return overridesFrameCallbacks_; }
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
    bool overridesFrameCallbacks_ = true;
    // update, lateUpdate or fixedUpdate (not just the application hooks): only such a
    // component can need the next frame.
    bool overridesFrameUpdates_ = true;
    uint8_t drawRole_ = 0;
    size_t runningIndex_ = SIZE_MAX;  // slot in the world's update list
};

// True when T, or a class between it and Component, overrides a hook that the world calls
// every frame or at an application event.
template <class T>
constexpr bool overridesFrameCallbacks() {
    using Plain = void (Component::*)();
    return !std::is_same_v<decltype(&T::update), Plain> || !std::is_same_v<decltype(&T::lateUpdate), Plain> ||
           !std::is_same_v<decltype(&T::fixedUpdate), Plain> ||
           !std::is_same_v<decltype(&T::onApplicationQuit), Plain> ||
           !std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)>;
}

// Only the per-frame hooks: a component that just hears the application's quit or pause
// does nothing from frame to frame.
template <class T>
constexpr bool overridesFrameUpdates() {
    using Plain = void (Component::*)();
    return !std::is_same_v<decltype(&T::update), Plain> || !std::is_same_v<decltype(&T::lateUpdate), Plain> ||
           !std::is_same_v<decltype(&T::fixedUpdate), Plain>;
}

template <class T, class... Args>
std::unique_ptr<T> Component::create(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*c).overridesFrameCallbacks_ = overridesFrameCallbacks<T>();
    static_cast<Component&>(*c).overridesFrameUpdates_ = overridesFrameUpdates<T>();
    if constexpr (requires { T::drawRole; }) static_cast<Component&>(*c).drawRole_ = uint8_t(T::drawRole);
    return c;
}

}  // namespace engine
