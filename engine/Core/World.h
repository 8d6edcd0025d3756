#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Subsystem.h"
#include "engine/Core/Time.h"
#include "engine/Scene/Scene.h"

namespace engine {

class SceneManager;

struct WorldOptions {
    bool fixedClock = true;  // deterministic steps of 1/60 s (headless and tests)
    double fixedFrame = 1.0 / 60.0;
};

// Owns every scene object, runs the frame and the destroy queue. One world is current
// at a time; the static accessors (Time, SceneManager, Input) read it.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool exists();

    // One frame, in this order: input, fixed steps, starts and update, routines, tweens
    // and other per-frame subsystems, late update, drawing, end-of-frame routines,
    // deferred destroys, pending scene loads.
    void step();
    bool inFrame() const { return inFrame_; }
    // Seconds from now until the next frame has something to do if no input comes: 0
    // while anything moves or a component wants every frame, else the soonest routine
    // wait, delayed destroy or subsystem's own schedule (infinity when there is none).
    double idleFor() const;

    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame (or `delay` seconds later).
    void destroy(Object& target, double delay = 0);
    void destroyImmediate(Object& target);
    void dontDestroyOnLoad(GameObject& object);

    // By name among active objects, or by a path "Root/Child".
    GameObject* find(const std::string& nameOrPath) const;
    Object* findById(uint64_t id) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Scene* s : loadedScenes())
            for (GameObject* root : s->rootObjects())
                if (T* t = root->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : loadedScenes())
            for (GameObject* root : s->rootObjects())
                for (T* t : root->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // A copy of an object with its children, components and field values; references
    // inside the copied tree point into the copy.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    template <class T>
    T& instantiate(const T& originalComponent, Transform* parent = nullptr) {
        GameObject& copy = instantiate(originalComponent.gameObject(), parent);
        return *copy.getComponent<T>();
    }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return *scenes_; }

    void addSubsystem(std::unique_ptr<Subsystem> s) { subsystems_.push_back(std::move(s)); }
    template <class T>
    T* subsystem() const {
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Calls onApplicationQuit on every component and raises quitting.
    void quit();
    // Calls onApplicationPause on every component.
    void applicationPause(bool paused);
    Event<> quitting;

    // Scenes: the active one, the one that holds survivors, and both together.
    Scene& activeScene() const { return *active_; }
    Scene& persistentScene() const { return *persistent_; }
    std::vector<Scene*> loadedScenes() const;
    Scene& beginScene(const std::string& name);  // used by the scene manager
    void unloadScene(Scene& scene);

    // While building a scene or a copy, lifecycle calls wait until it is complete.
    void suspendLifecycle() { ++suspended_; }
    // Called on every change of an active flag or a parent: cached hierarchy answers
    // older than it are worked out again.
    void hierarchyChanged() { ++hierarchyVersion_; }
    void resumeLifecycle(const std::vector<GameObject*>& built);

    size_t objectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void registerComponent(Component& c);
    void syncSubtree(GameObject& root);
    void syncComponent(Component& c);
    void runStarts();
    template <class Fn>
    void forEachRunning(Fn fn);
    template <class Fn>
    void forEachSubsystem(Fn fn);
    template <class Fn>
    void guarded(Component& c, Fn fn);
    void runFixedSteps();
    void flushDestroys();
    void destroyDue();
    void destroyObjectNow(GameObject& object);
    void destroyComponentNow(Component& c);
    void detachRoot(GameObject& object);
    void collectSubtree(GameObject& root, std::vector<GameObject*>& out) const;

    WorldOptions options_;
    World* previous_;
    Clock clock_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;

    std::unordered_map<uint64_t, std::unique_ptr<GameObject>> objects_;
    std::unordered_map<uint64_t, Object*> byId_;
    std::vector<Component*> running_;  // creation order; null where destroyed
    std::vector<Ref<Component>> pendingStart_;
    struct Doomed {
        uint64_t id;
        double due;
    };
    std::vector<Doomed> destroyQueue_;
    // An object kept across scene changes went: what it alone used can go too.
    bool keptObjectGone_ = false;

    std::vector<std::unique_ptr<Scene>> scenesLoaded_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    int nextSceneHandle_ = 1;

    int suspended_ = 0;
    uint64_t hierarchyVersion_ = 1;
    bool inFrame_ = false;
};

}  // namespace engine
