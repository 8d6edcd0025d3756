/*
 * Switches the world from one scene to another, at once or through two queues that applyPending
 * empties between frames. Both ways end in activate, which begins the new scene, unloads the old
 * one, builds the objects and fires the events. An asynchronous load passes through applyPending
 * at least twice, first to read its data and then to activate. The activating_ counter holds back
 * asset unloading while a scene is being built.
 */
#include "engine/Scene/SceneManager.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/Heap.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/SceneBuilder.h"

namespace engine {

SceneManager& SceneManager::instance() { return World::current().scenes(); }

Scene& SceneManager::getActiveScene() const { return world_.activeScene(); }

bool SceneManager::sceneExists(const std::string& name) const {
    std::error_code ec;
    // Names containing ".." are refused, so a name can't climb out of the scenes folder. With ec,
    // a filesystem error counts as a missing scene instead of throwing.
    return !name.empty() && name.find("..") == std::string::npos &&
           std::filesystem::is_regular_file(Resources::contentRoot() / fileOf(name), ec);
}

void SceneManager::loadScene(std::string name) {
    if (!sceneExists(name)) {
        Console::logError("Scene '" + name + "' couldn't be loaded: there is no " + fileOf(name));
        return;
    }
    if (world_.inFrame()) {
        pendingSync_.push_back(name);
        return;
    }
    activate(name, Resources::contentJson(fileOf(name)));
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    if (!sceneExists(name)) {
        Console::logError("Scene '" + name + "' couldn't be loaded: there is no " + fileOf(name));
        op->failed_ = op->done_ = true;
        op->progress_ = 1;
        return op;
    }
    pendingAsync_.push_back(op);
    return op;
}

void SceneManager::applyPending() {
    // Moved out first, so a load queued while these activate goes into a fresh list and can't
    // disturb this loop.
    auto sync = std::move(pendingSync_);
    pendingSync_.clear();
    for (auto& name : sync) activate(name, Resources::contentJson(fileOf(name)));

    // Walks a copy, because the loop erases from pendingAsync_ and event handlers may add to it.
    auto ops = pendingAsync_;
    for (auto& op : ops) {
        if (!op->read_) {
            // First frame: read and parse; the objects are made on the next one.
            if (const nlohmann::json* data = Resources::contentJson(fileOf(op->scene_))) op->data_ = std::make_shared<const nlohmann::json>(*data);
            op->read_ = true;
            op->progress_ = 0.9f;
            continue;
        }
        // A held operation stays queued at 0.9 and is looked at again on the next call.
        if (!op->allowSceneActivation) continue;
        // Removed before activation, so handlers that ask loadPending no longer see this load.
        std::erase(pendingAsync_, op);
        activate(op->scene_, op->data_.get());
        op->progress_ = 1;
        op->done_ = true;
        op->completed.invoke(*op);
    }
}

void SceneManager::unloadUnusedAssets() {
    if (activating_ > 0) return;  // the scene being built still reads its data
    Resources::unloadUnusedAssets();
    Heap::giveBackFreed();
}

void SceneManager::activate(const std::string& name, const nlohmann::json* data) {
    // What only the old scene used goes, once the new one holds its own. A scene loaded
    // from inside another's building waits for the outer one, whose data is still read.
    struct UnloadAtTheEnd {
        SceneManager& scenes;
        explicit UnloadAtTheEnd(SceneManager& m) : scenes(m) { ++scenes.activating_; }
        ~UnloadAtTheEnd() {
            // With one load nested in another the counter goes 1, 2, 1, 0, and only the step to 0
            // lets the unload through.
            --scenes.activating_;
            scenes.unloadUnusedAssets();
        }
    } unloadAtTheEnd(*this);
    Scene& old = world_.activeScene();
    // Copied now, because the name is needed for sceneUnloaded after the old scene has been
    // unloaded.
    std::string oldName = old.name();
    Scene& fresh = world_.beginScene(name);
    world_.unloadScene(old);
    sceneUnloaded.invoke(oldName);
    if (data) SceneBuilder::buildScene(world_, *data, fileOf(name));
    else Console::logError(fileOf(name) + ": the scene has no usable data; it starts empty");
    sceneLoaded.invoke(fresh);
    activeSceneChanged.invoke(fresh);
}

}  // namespace engine
