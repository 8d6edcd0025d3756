/*
 * Carries out scene changes as a chain of callbacks. A START event or a direct call reaches
 * LoadLevel, which puts up a loading screen and waits for its FadeDone event; state 1 starts the
 * background load and hands it to the screen, state 0 ends the change and announces it. A
 * non-empty sceneToLoad_ marks a change in progress. The listener for START events belongs to one
 * event system, so getInstance and the end of a change add it again if that system has been
 * replaced.
 */
#include "framework/Interface/Navigation/Navigator.h"

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/Cursor.h"
#include "framework/Common/Exceptions.h"
#include "framework/Common/Platform/CrashReportMetadata.h"
#include "engine/Scene/SceneManager.h"
#include "framework/Data/Connectivity/ConnectivityChecker.h"
#include "framework/Interface/Events/NavigationEventManager.h"
#include "framework/Interface/Navigation/SceneNames.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface::Navigation {

using namespace Events;
using Data::Connectivity::ConnectivityChecker;
using Data::Connectivity::ConnectivityStatus;
using engine::Console;

namespace {
std::unique_ptr<Navigator>& slot() {
    static std::unique_ptr<Navigator> instance;
    return instance;
}
}  // namespace

// Each call also checks the event system, so a caller in a new scene gets a navigator that already
// listens there.
Navigator& Navigator::getInstance() {
    auto& instance = slot();
    if (!instance) {
        instance.reset(new Navigator());
        Console::log("Created Navigator instance!");
    }
    instance->registerOnCurrentSystem();
    return *instance;
}

void Navigator::resetInstance() {
    // The old navigator's handler must not outlive it.
    NavigationEventSystem::reset();
    // The next getInstance builds a navigator without a prefab, so the loading screen has to be
    // set again.
    slot().reset();
}

void Navigator::registerOnCurrentSystem() {
    std::shared_ptr<NavigationEventSystem> system = NavigationEventSystem::current();
    // The same system must not get a second listener, which would handle each START twice. An
    // expired pointer locks to null and so differs from a live system.
    if (navigationEventSystem.lock() == system) return;
    navigationEventSystem = system;
    system->addNavigationStartListener([this](const NavigationEventParamsPtr& p) { HandleNavigationEvent(p); });
}

void Navigator::logSetPrefab() { Console::log("Set loading screen prefab!"); }

std::string Navigator::currentScene() const { return engine::SceneManager::instance().getActiveScene().name(); }

void Navigator::HandleNavigationEvent(const NavigationEventParamsPtr& params) {
    if (!params || params->type != EventType::START) return;
    // Kept because the same object is turned into the COMPLETE announcement when the change ends.
    currentNavParam = params;
    switch (params->targetType) {
        case NavigationTargetType::CAPITOL: LoadLevel(SceneNames::INTERFACE_CAPITOL); break;
        case NavigationTargetType::GAME: LoadLevel(params->navigationTarget); break;
        case NavigationTargetType::GAME_DIFICULTY: LoadLevel(SceneNames::DIFFICULTY_SELECTOR); break;
        case NavigationTargetType::MOVIE: LoadLevel(SceneNames::VIDEO_PLAYER); break;
        // Starts no load; HandleFadeDone uses this target for an announcement that no event asked
        // for.
        case NavigationTargetType::MAIN: break;
    }
}

// Returns null when the prefab or the finder is not set, or when the copy lacks the component;
// such a copy is destroyed at once so that it does not stay in the world.
ILoadingScreen* Navigator::makeLoadingScreen() {
    if (!loadingScreenPrefab || !componentType) return nullptr;
    engine::World& world = engine::World::current();
    engine::GameObject* go = loadingScreenPrefab->instantiate(world);
    if (!go) return nullptr;
    ILoadingScreen* screen = componentType(*go);
    if (!screen) world.destroyImmediate(*go);
    return screen;
}

bool Navigator::LoadLevel(std::string sceneName) {
    // A forced screen only bridges the time until the next change. ILoadingScreen is no component
    // itself, hence the cast to reach the game object.
    if (auto* forced = forcedLoadingScreen.get()) {
        if (auto* c = dynamic_cast<engine::Component*>(forced)) engine::World::current().destroy(c->gameObject());
        forcedLoadingScreen = nullptr;
    }
    engine::Cursor::reset();
    // The scene name doubles as the busy flag: while "Interface" is loading, a call for
    // "VideoPlayer" logs a warning and returns false.
    if (!sceneToLoad_.empty()) {
        Console::logWarning("Could not load level " + sceneName + ", because level: " + sceneToLoad_ + " is already loading.");
        return false;
    }
    Console::log("Loading:" + sceneName);
    if (!loadingScreenPrefab) {
        // No fade will end the change on this path, so the parameters are marked here and
        // sceneToLoad_ stays empty.
        if (currentNavParam) currentNavParam->type = EventType::COMPLETE;
        engine::SceneManager::instance().loadScene(sceneName);
        Console::logWarning("Loading screen prefab not found, doing load wihtout!");
        return true;
    }
    ILoadingScreen* screen = makeLoadingScreen();
    if (!screen) {
        Console::logWarning("Could not create loading screen!");
        engine::SceneManager::instance().loadScene(sceneName);
        return true;
    }
    // Set before the fade starts, because HandleFadeDone reads the name when the screen reports
    // back.
    sceneToLoad_ = sceneName;
    loadingScreen = screen;
    fadeSubscription_ = screen->FadeDone().add([this](ILoadingScreen& s, int state) { HandleFadeDone(s, state); });
    screen->startFadeIn();
    return true;
}

void Navigator::HandleFadeDone(ILoadingScreen& screen, int fadeState) {
    if (fadeState == 1) {
        // Only the home screen is held back, still covered, until the connectivity check has a
        // result; other scenes load at once.
        if (ConnectivityChecker::Status() == ConnectivityStatus::CHECKING && sceneToLoad_ == SceneNames::INTERFACE) {
            // The old scene may not have a manager yet; the event system makes one.
            NavigationEventSystem::getInstance();
            if (NavigationEventManager* manager = NavigationEventManager::Instance.get()) {
                // The navigator is no component, so the manager runs the routine, which calls
                // HandleFadeDone with 1 again to resume the change.
                manager->startRoutine(WaitForConnectivityCheck());
                return;
            }
        }
        screen.startFadeOut(engine::SceneManager::instance().loadSceneAsync(sceneToLoad_));
        return;
    }
    screen.FadeDone().remove(fadeSubscription_);
    if (currentNavParam) currentNavParam->type = EventType::COMPLETE;
    else currentNavParam = makeNavigationEvent(EventType::COMPLETE, NavigationTargetType::MAIN);
    Common::Platform::CrashReportMetadata::Set("LOADED_SCENE", sceneToLoad_);
    // Cleared before the dispatch, so that a listener of the complete event can call LoadLevel
    // without being turned away.
    sceneToLoad_.clear();
    // The old scene's event system went with it; the new scene listens on its own.
    registerOnCurrentSystem();
    if (auto system = navigationEventSystem.lock()) {
        // A START event sent by a listener replaces currentNavParam, so a local pointer keeps
        // these parameters alive during the dispatch.
        NavigationEventParamsPtr params = currentNavParam;
        if (!system->NavigationCompleteEvent.empty()) system->dispatchNavivigationCompleteEvent(params);
    }
}

engine::Routine Navigator::WaitForConnectivityCheck() {
    while (true) {
        co_await engine::waitForEndOfFrame();
        if (ConnectivityChecker::Status() != ConnectivityStatus::CHECKING) break;
    }
    // Fetched through the reference after the wait, since the screen may have gone in the
    // meantime.
    if (ILoadingScreen* screen = loadingScreen.get()) HandleFadeDone(*screen, 1);
}

// Covers the view without loading anything; the next LoadLevel destroys the screen. Returns null
// if a forced screen is already up or none could be made.
ILoadingScreen* Navigator::ShowLoadingScreenTillNextScene(bool showLoadingText, bool forceVisible) {
    if (forcedLoadingScreen) return nullptr;
    ILoadingScreen* screen = makeLoadingScreen();
    if (!screen) {
        Console::logWarning("Could not create loading screen!");
        return nullptr;
    }
    if (auto* c = dynamic_cast<engine::Component*>(screen)) c->gameObject().setName("FORCED_LOADING_SCREEN");
    if (showLoadingText) screen->ShowLoadingText();
    if (forceVisible) screen->forceVisible(true);
    else screen->startFadeIn();
    forcedLoadingScreen = screen;
    return screen;
}

ILoadingScreen* Navigator::LoadScemeDelayed(const std::string& sceneName) {
    // LoadLevel can do without a loading screen, but this call exists to return one.
    if (!loadingScreenPrefab) throw Common::InvalidOperationException("Cannot use this function if loadingScreenPrefab is not set!");
    sceneToLoad_ = sceneName;
    ILoadingScreen* screen = makeLoadingScreen();
    loadingScreen = screen;
    if (screen) screen->startFadeIn();
    return screen;
}

}  // namespace OskUtils::Interface::Navigation
