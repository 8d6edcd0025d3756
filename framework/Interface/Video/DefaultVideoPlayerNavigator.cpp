/*
 * Decides where the app goes when a film ends, is skipped, left or restarted. When the film
 * follows the action list and a chapter is current, ending and skipping hand over to that chapter;
 * otherwise they go to the configured target scene, or to INTERFACE without a configuration. Only
 * loadScene looks at useLoadingScreen; the direct calls to the Navigator do not.
 */
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/SceneManager.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneNames.h"
#include "framework/Interface/Video/VideoPlayerNavigator.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface::Video {

REGISTER_COMPONENT(DefaultVideoPlayerNavigator);

using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using InterfacePlayList::ActionType;

namespace {
bool followsActionList(const std::shared_ptr<MovieConfig>& c) { return c && c->useActionListForNavigation; }
}  // namespace

void DefaultVideoPlayerNavigator::videoDone() {
    ActionList* chapter = ActionList::currentChapter();
    if (followsActionList(config) && chapter) {
        const auto& action = chapter->CurrentAction();
        // After a game's outro the child chooses, unless the game lets the sequence run on.
        if (action.type == ActionType::GAME && action.subType != ActionSubType::NONE_BLOCKING_OUTRO) return;
        chapter->ProccessAction(true);
        return;
    }
    loadScene(config ? config->targetScene : SceneNames::INTERFACE);
}

void DefaultVideoPlayerNavigator::doSkip() {
    ActionList* chapter = ActionList::currentChapter();
    if (followsActionList(config) && chapter) {
        chapter->ProccessAction(true);
        return;
    }
    Navigation::Navigator::getInstance().LoadLevel(config ? config->targetScene : SceneNames::INTERFACE);
}

void DefaultVideoPlayerNavigator::goBack() {
    // The flag alone decides here, with or without a current chapter: the way back is then
    // announced as a navigation event towards CAPITOL instead of a scene being loaded.
    if (!followsActionList(config)) {
        loadScene(config ? config->prevScene : SceneNames::INTERFACE);
        return;
    }
    Events::NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        Events::makeNavigationEvent(Events::EventType::START, Events::NavigationTargetType::CAPITOL));
}

void DefaultVideoPlayerNavigator::doRestart() {
    // A named previous scene wins over the chapter.
    if (config && !config->prevScene.empty()) {
        Navigation::Navigator::getInstance().LoadLevel(config->prevScene);
        return;
    }
    if (ActionList* chapter = ActionList::currentChapter()) {
        // The index goes back by one, say from 3 to 2, before ProccessAction runs, and false is
        // passed where ending and skipping pass true.
        chapter->currentIndex -= 1;
        chapter->ProccessAction(false);
    }
}

void DefaultVideoPlayerNavigator::loadScene(const std::string& levelName) {
    // A missing configuration counts as no loading screen.
    if (config && config->useLoadingScreen) {
        Navigation::Navigator::getInstance().LoadLevel(levelName);
        return;
    }
    engine::Console::log("Loading " + levelName + " " + (config ? config->ToString() : std::string("null")));
    engine::SceneManager::instance().loadSceneAsync(levelName);
}

}  // namespace OskUtils::Interface::Video
