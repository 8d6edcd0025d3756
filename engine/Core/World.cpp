/*
 * Drives a world's objects from creation through their lifecycle hooks to destruction. Components
 * enter through registerComponent, and syncComponent brings them to awake and onEnable and queues
 * their start; step then runs the starts and the per-frame callbacks and flushes the destroy
 * queue. objects_ owns the game objects, while byId_ and running_ hold plain pointers that the
 * destroy functions must clear before the memory goes. Hooks may create or destroy objects while a
 * loop is calling them, so such loops work on copies, indexes or Ref handles that turn null once
 * their target is gone.
 */
#include "engine/Core/World.h"

#include <algorithm>
#include <cassert>
#include <nlohmann/json.hpp>

#include "engine/Platform/Console.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Scene/SceneWriter.h"

namespace engine {

static World* currentWorld = nullptr;

World& World::current() {
    assert(currentWorld && "no world exists");
    return *currentWorld;
}

bool World::exists() { return currentWorld != nullptr; }

// previous_ remembers the world that was current, so worlds nest and should go in reverse order of
// creation. The DontDestroyOnLoad scene is added first because unloadScene counts on it holding
// slot 0. The SceneManager comes last, so it receives a world that already has an active scene.
World::World(WorldOptions options)
    : options_(options),
      previous_(currentWorld),
      clock_(options.fixedClock, options.fixedFrame),
      routines_([this](uint64_t& frame, double& scaled, double& real) {
          frame = clock_.frameCount();
          scaled = clock_.time();
          real = clock_.realtimeSinceStartup();
      }) {
    currentWorld = this;
    scenesLoaded_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", 0));
    persistent_ = scenesLoaded_.back().get();
    active_ = &beginScene("Untitled");
    scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
    inFrame_ = true;  // scene loads requested from onDestroy must not run now
    // loadedScenes() returns a copy, so unloadScene can erase from scenesLoaded_ during the loop.
    // The world is still current here, so onDestroy hooks can reach it and its subsystems.
    for (Scene* s : loadedScenes()) unloadScene(*s);
    subsystems_.clear();
    scenes_.reset();
    currentWorld = previous_;
}

void World::step() {
    inFrame_ = true;
    clock_.beginFrame();
    forEachSubsystem([](Subsystem& s) { s.sampleInput(); });
    runFixedSteps();
    runStarts();
    forEachRunning([](Component& c) { c.update(); });
    routines_.resumeFrame();
    forEachSubsystem([this](Subsystem& s) { s.advance(clock_.deltaTime()); });
    forEachRunning([](Component& c) { c.lateUpdate(); });
    forEachSubsystem([](Subsystem& s) { s.render(); });
    routines_.resumeEndOfFrame();
    flushDestroys();
    forEachSubsystem([](Subsystem& s) { s.endFrame(); });
    inFrame_ = false;
    scenes_->applyPending();
}

double World::idleFor() const {
    if (!pendingStart_.empty() || scenes_->loadPending()) return 0;
    for (const Component* c : running_)
        if (c && c->overridesFrameUpdates_ && c->isActiveAndEnabled() && !c->isIdle()) return 0;
    double soonest = routines_.idleFor(clock_.timeScale());
    // A destroy due at 12.0 when the clock reads 11.5 gives 0.5; an overdue one counts as 0, not
    // negative.
    for (const Doomed& d : destroyQueue_) soonest = std::min(soonest, std::max(0.0, d.due - clock_.time()));
    for (const auto& s : subsystems_) soonest = std::min(soonest, s->idleFor());
    return soonest;
}

void World::runFixedSteps() {
    int steps = clock_.takeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        forEachRunning([](Component& c) { c.fixedUpdate(); });
        forEachSubsystem([this](Subsystem& s) { s.fixedStep(clock_.fixedDeltaTime()); });
    }
}

// By index: a hook may add a subsystem (one made on first use), which joins at the end.
template <class Fn>
void World::forEachSubsystem(Fn fn) {
    for (size_t i = 0; i < subsystems_.size(); ++i) fn(*subsystems_[i]);
}

// A throwing callback is one exception line naming its object; the frame goes on.
template <class Fn>
void World::guarded(Component& c, Fn fn) {
    try {
        fn(c);
    } catch (const std::exception& e) {
        Console::write(LogType::Exception, "in " + c.gameObject().path() + " (" + c.typeName() + "): " + e.what(), &c);
    } catch (...) {
        Console::write(LogType::Exception, "in " + c.gameObject().path() + " (" + c.typeName() + "): unknown exception", &c);
    }
}

template <class Fn>
void World::forEachRunning(Fn fn) {
    // The count is taken up front, so components registered by a callback wait for the next pass.
    // Indexing survives growth of the vector, and destroyed components leave null slots, so
    // positions hold until destroyDue compacts the list.
    size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = running_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) guarded(*c, fn);
    }
}

void World::runStarts() {
    // A start may create components whose start belongs to this same frame.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            // The same component can be queued twice, by being enabled, disabled and enabled again
            // before its start; started_ lets only the first entry through.
            if (!c || c->started_) continue;
            if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
            // Set before the call, so a start that throws is not tried again.
            c->started_ = true;
            guarded(*c, [](Component& x) { x.start(); });
        }
    }
}

GameObject& World::createObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& ref = *go;
    byId_[ref.instanceId()] = &ref;
    byId_[ref.transform_->instanceId()] = ref.transform_;
    objects_[ref.instanceId()] = std::move(go);
    if (parent) {
        ref.transform_->parent_ = parent;
        parent->children_.push_back(ref.transform_);
    } else {
        ref.scene_ = active_;
        active_->roots_.push_back(&ref);
    }
    return ref;
}

void World::registerComponent(Component& c) {
    byId_[c.instanceId()] = &c;
    if (c.wantsFrameCallbacks()) {
        // Must equal the slot, because the destroy functions null running_[runningIndex_] without
        // searching.
        c.runningIndex_ = running_.size();
        running_.push_back(&c);
    }
    if (!suspended_) syncComponent(c);
}

// Compares the hooks already called with the state the component should be in and calls those
// missing, so it can run after any change. awake needs only an active object, even if the
// component is disabled; onEnable needs isActiveAndEnabled(). Each flag is set before its hook, so
// a nested sync from inside the hook does not repeat it, and alive is checked after each hook
// because it may have destroyed the component.
void World::syncComponent(Component& c) {
    if (suspended_ || c.destroying_) return;
    Ref<Component> alive(c);
    GameObject& go = c.gameObject();
    if (!c.awoken_ && go.activeInHierarchy()) {
        c.awoken_ = true;
        guarded(c, [](Component& x) { x.awake(); });
        if (!alive) return;
    }
    bool should = c.awoken_ && c.isActiveAndEnabled();
    if (should && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        guarded(c, [](Component& x) { x.onEnable(); });
        if (!alive) return;
        if (!c.started_ && !dynamic_cast<Transform*>(&c)) pendingStart_.push_back(alive);
    } else if (!should && c.enabledCalled_) {
        c.enabledCalled_ = false;
        guarded(c, [](Component& x) { x.onDisable(); });
        if (!alive) return;
    }
    // Disabling just the component leaves its routines running; an inactive object stops them.
    if (!go.activeInHierarchy()) routines_.stopAllOf(&c);
}

void World::syncSubtree(GameObject& root) {
    if (suspended_) return;
    std::vector<GameObject*> objects;
    collectSubtree(root, objects);
    // All refs are gathered before the first hook runs, since hooks can add or remove the very
    // components being walked.
    std::vector<Ref<Component>> all;
    for (GameObject* go : objects)
        for (auto& c : go->components_) all.emplace_back(c.get());
    for (auto& ref : all)
        if (Component* c = ref.get()) syncComponent(*c);
}

void World::resumeLifecycle(const std::vector<GameObject*>& built) {
    assert(suspended_ > 0);
    // Suspensions nest: with two open, the first resume takes the count from 2 to 1 and returns,
    // and the second reaches 0 and syncs the objects it was given.
    if (--suspended_) return;
    std::vector<Ref<GameObject>> roots(built.begin(), built.end());
    for (auto& r : roots)
        if (GameObject* go = r.get()) syncSubtree(*go);
}

// Parents come before their children, an order destroyObjectNow reverses to free children first.
void World::collectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (Transform* child : root.transform_->children_) collectSubtree(child->gameObject(), out);
}

void World::destroy(Object& target, double delay) {
    // Queues the id and not the pointer: if the target goes earlier or is queued twice, findById
    // returns null and the entry is dropped.
    destroyQueue_.push_back({target.instanceId(), clock_.time() + delay});
}

void World::destroyImmediate(Object& target) {
    if (auto* go = dynamic_cast<GameObject*>(&target)) destroyObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(&target)) destroyComponentNow(*c);
}

void World::flushDestroys() {
    destroyDue();
    if (keptObjectGone_) {
        keptObjectGone_ = false;
        scenes_->unloadUnusedAssets();
    }
}

void World::destroyDue() {
    if (destroyQueue_.empty()) return;
    double now = clock_.time();
    // Moved out first, so destroys requested by onDestroy hooks land in the fresh queue and wait
    // for the next flush.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& d : queue) {
        if (d.due > now + 1e-9) {
            destroyQueue_.push_back(d);
            continue;
        }
        if (Object* o = findById(d.id)) destroyImmediate(*o);
    }
    // Compacting shifts the slots, so each index is rewritten. This is done here, after the
    // frame's callback passes, since a pass in progress relies on fixed positions.
    std::erase(running_, nullptr);
    for (size_t i = 0; i < running_.size(); ++i) running_[i]->runningIndex_ = i;
}

void World::destroyComponentNow(Component& c) {
    if (c.destroying_) return;
    if (dynamic_cast<Transform*>(&c)) {
        Console::logError("Can't remove the Transform of '" + c.gameObject().path() + "'; destroy the object instead");
        return;
    }
    Ref<Component> alive(c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        guarded(c, [](Component& x) { x.onDisable(); });
    }
    // onDisable may itself have destroyed this component, and then nothing is left to do.
    if (!alive || c.destroying_) return;
    c.destroying_ = true;
    if (c.awoken_) guarded(c, [](Component& x) { x.onDestroy(); });
    routines_.stopAllOf(&c);
    if (c.runningIndex_ != SIZE_MAX) running_[c.runningIndex_] = nullptr;
    byId_.erase(c.instanceId());
    auto& list = c.gameObject().components_;
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

// Works in phases over the whole subtree: flag, onDisable, onDestroy, unregister, free. Thus the
// onDestroy hooks run while the subtree's objects still exist, and the flags set first make a
// hook's destroy of any object in it return at once.
void World::destroyObjectNow(GameObject& object) {
    if (object.destroying_) return;
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* go : subtree) go->destroying_ = true;

    std::vector<Ref<Component>> comps;
    for (GameObject* go : subtree)
        for (auto& c : go->components_) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.get(); c && c->enabledCalled_) {
            c->enabledCalled_ = false;
            guarded(*c, [](Component& x) { x.onDisable(); });
        }
    for (auto& ref : comps)
        if (Component* c = ref.get(); c && !c->destroying_) {
            c->destroying_ = true;
            if (c->awoken_) guarded(*c, [](Component& x) { x.onDestroy(); });
        }
    for (auto& ref : comps)
        if (Component* c = ref.get()) {
            routines_.stopAllOf(c);
            if (c->runningIndex_ != SIZE_MAX) running_[c->runningIndex_] = nullptr;
            byId_.erase(c->instanceId());
        }

    // Tested before detachRoot, which clears scene_.
    if (object.scene_ == persistent_ && persistent_) keptObjectGone_ = true;
    detachRoot(object);
    object.transform_->detach();
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        byId_.erase((*it)->instanceId());
        objects_.erase((*it)->instanceId());
    }
}

void World::detachRoot(GameObject& object) {
    if (object.transform_->parent_) return;
    for (auto& s : scenesLoaded_) std::erase(s->roots_, &object);
    object.scene_ = nullptr;
}

void World::dontDestroyOnLoad(GameObject& object) {
    if (object.transform_->parent_) {
        Console::logWarning("DontDestroyOnLoad only works for root objects: '" + object.path() + "'");
        return;
    }
    detachRoot(object);
    object.scene_ = persistent_;
    persistent_->roots_.push_back(&object);
}

GameObject* World::find(const std::string& nameOrPath) const {
    // "Level/Door/Handle" looks for a root named Level and passes Door/Handle to Transform::find.
    // A plain name is searched depth first, scene by scene with the persistent one first, and
    // skips inactive objects.
    size_t slash = nameOrPath.find('/');
    for (Scene* s : loadedScenes()) {
        for (GameObject* root : s->rootObjects()) {
            if (slash != std::string::npos) {
                if (root->name() != nameOrPath.substr(0, slash)) continue;
                if (Transform* t = root->transform().find(nameOrPath.substr(slash + 1))) return &t->gameObject();
                continue;
            }
            std::vector<GameObject*> all;
            collectSubtree(*root, all);
            for (GameObject* go : all)
                if (go->name() == nameOrPath && go->activeInHierarchy() && !go->destroying_) return go;
        }
    }
    return nullptr;
}

Object* World::findById(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenesLoaded_) out.push_back(s.get());
    return out;
}

Scene& World::beginScene(const std::string& name) {
    scenesLoaded_.push_back(std::make_unique<Scene>(name, nextSceneHandle_++));
    active_ = scenesLoaded_.back().get();
    return *active_;
}

void World::unloadScene(Scene& scene) {
    auto roots = scene.roots_;
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* go = r.get()) destroyObjectNow(*go);
    if (&scene == persistent_) return;
    bool wasActive = &scene == active_;
    std::erase_if(scenesLoaded_, [&](auto& s) { return s.get() == &scene; });
    // Slot 0 is the persistent scene, so with [persistent, A, B] unloading an active B makes A
    // active, and unloading A after it leaves none.
    if (wasActive) active_ = scenesLoaded_.size() > 1 ? scenesLoaded_.back().get() : nullptr;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
    // The copy is built from the JSON alone, so what SceneWriter does not write is not carried
    // over. A "Tank" yields "Tank(Clone)".
    nlohmann::json data = SceneWriter::write(original);
    return SceneBuilder::buildCopy(*this, data, parent, original.name() + "(Clone)");
}

// Walks running_ without the started and enabled tests of forEachRunning, so disabled components
// that take frame callbacks are told too.
void World::quit() {
    size_t n = running_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = running_[i]) guarded(*c, [](Component& x) { x.onApplicationQuit(); });
    quitting.invoke();
}

void World::applicationPause(bool paused) {
    size_t n = running_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = running_[i]) guarded(*c, [paused](Component& x) { x.onApplicationPause(paused); });
}

}  // namespace engine
