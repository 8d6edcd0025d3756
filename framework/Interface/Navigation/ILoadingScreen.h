#pragma once
#include <memory>

#include "engine/Core/Event.h"
#include "engine/Scene/SceneManager.h"

namespace OskUtils::Interface::Navigation {

// What the navigator needs of a loading screen.
class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;

    // Raised with 1 once the screen is covered, with 0 once it is uncovered (just before
    // the screen destroys itself).
    virtual engine::Event<ILoadingScreen&, int>& FadeDone() = 0;
    virtual void startFadeIn() = 0;
    // Waits until the load is done and the new scene is ready, then uncovers.
    virtual void startFadeOut(std::shared_ptr<engine::AsyncOperation> load) = 0;
    virtual void ShowLoadingText() = 0;
    virtual float getDuration() = 0;
    virtual void forceVisible(bool visible) = 0;
    virtual void CleanupTweens() = 0;
};

}  // namespace OskUtils::Interface::Navigation
