#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Scene/Prefab.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/Navigation/ILoadingScreen.h"

namespace OskUtils::Interface::Navigation {

using Events::NavigationEventParamsPtr;

// Every change of scene goes through here: cover with the loading screen, load in the
// background, wait for the new scene to be ready, uncover, announce. One change at a time.
class Navigator {
public:
    static Navigator& getInstance();
    // A fresh navigator, for a fresh world (tests).
    static void resetInstance();

    // The loading screen is found on each copy of the template as a T.
    template <class T>
    void setLoadingScreenPrefab(std::shared_ptr<engine::Prefab> prefab) {
        loadingScreenPrefab = std::move(prefab);
        componentType = [](engine::GameObject& go) -> ILoadingScreen* { return go.getComponentInChildren<T>(true); };
        logSetPrefab();
    }

    bool LoadLevel(std::string sceneName);
    ILoadingScreen* ShowLoadingScreenTillNextScene(bool showLoadingText, bool forceVisible);
    ILoadingScreen* LoadScemeDelayed(const std::string& sceneName);

    const std::string& sceneToLoad() const { return sceneToLoad_; }
    bool isLoading() const { return !sceneToLoad_.empty(); }
    std::string currentScene() const;

    std::shared_ptr<engine::Prefab> loadingScreenPrefab;
    std::function<ILoadingScreen*(engine::GameObject&)> componentType;
    engine::Ref<ILoadingScreen> loadingScreen;
    engine::Ref<ILoadingScreen> forcedLoadingScreen;
    NavigationEventParamsPtr currentNavParam;
    std::weak_ptr<Events::NavigationEventSystem> navigationEventSystem;

private:
    Navigator() = default;
    void registerOnCurrentSystem();
    void logSetPrefab();
    void HandleNavigationEvent(const NavigationEventParamsPtr& params);
    void HandleFadeDone(ILoadingScreen& screen, int fadeState);
    ILoadingScreen* makeLoadingScreen();
    engine::Routine WaitForConnectivityCheck();

    std::string sceneToLoad_;
    engine::Subscription fadeSubscription_ = 0;
};

}  // namespace OskUtils::Interface::Navigation
