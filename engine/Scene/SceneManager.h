#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Scene/Scene.h"

namespace engine {

class World;

// A scene load in progress. Done once the new scene is active.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    std::string scene_;
    std::shared_ptr<const nlohmann::json> data_;
    bool done_ = false, failed_ = false, read_ = false;
    float progress_ = 0;
};

// Loads scenes by name from the content's scenes/ folder. Loading replaces every
// object except those marked to survive.
class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}
    static SceneManager& instance();

    Scene& getActiveScene() const;
    bool sceneExists(const std::string& name) const;

    // Outside a frame the scene is loaded at once, inside one at the end of the frame.
    // By value: the name may belong to an object of the scene that the load destroys.
    void loadScene(std::string name);
    // Reads the scene in one frame and activates it in the next.
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);

    Event<Scene&> sceneLoaded;
    Event<const std::string&> sceneUnloaded;
    Event<Scene&> activeSceneChanged;

    // Called by the world after each frame.
    void applyPending();
    // What no scene and no kept object holds goes (at a scene change, and when an object
    // that outlived one goes: a loading screen that ends after the new scene came).
    void unloadUnusedAssets();
    bool loadPending() const { return !pendingSync_.empty() || !pendingAsync_.empty(); }

private:
    void activate(const std::string& name, const nlohmann::json* data);
    static std::string fileOf(const std::string& name) { return "scenes/" + name + ".json"; }

    World& world_;
    std::vector<std::string> pendingSync_;
    std::vector<std::shared_ptr<AsyncOperation>> pendingAsync_;
    int activating_ = 0;
};

}  // namespace engine
