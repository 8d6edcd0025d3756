/*
 * Keeps the chapters, each a list of actions, and carries out the action at the current position.
 * ProccessAction settles the position, and Proccess then turns the action into a navigation event
 * for a game, or into a movie configuration followed by an event or a direct call to a player.
 * Running past the end of a list loads the interface scene instead.
 */
#include "framework/Interface/InterfacePlayList/ActionList.h"

#include <stdexcept>

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneNames.h"
#include "framework/Interface/Video/MovieConfig.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface::InterfacePlayList {

using engine::Console;
using namespace Events;

int ActionList::currentChapterIndex = -1;

std::vector<ActionList>& ActionList::chapters() {
    static std::vector<ActionList> lists;
    return lists;
}

// Returns the new chapter's index: 0 for the first, 1 for the second. Adding may move the lists in
// memory, so a pointer from currentChapter() must not be kept across this call.
int ActionList::AddCapitol(std::vector<InterfaceAction> actions) {
    chapters().emplace_back(std::move(actions));
    return int(chapters().size()) - 1;
}

void ActionList::clearChapters() {
    chapters().clear();
    currentChapterIndex = -1;
}

ActionList* ActionList::currentChapter() {
    if (currentChapterIndex < 0 || currentChapterIndex >= int(chapters().size())) return nullptr;
    return &chapters()[size_t(currentChapterIndex)];
}

// An index past the end gives the last action, and a negative one makes at() throw. The list must
// not be empty.
const InterfaceAction& ActionList::CurrentAction() const {
    if (currentIndex >= int(actions.size())) return actions.back();
    return actions.at(size_t(currentIndex));
}

// Stops at the last action: with 3 actions and index 2 it returns false and stays, whereas
// ProccessAction(true) would step on to 3 and leave for the interface scene.
bool ActionList::NextAction() {
    if (currentIndex + 1 >= int(actions.size())) return false;
    ++currentIndex;
    return true;
}

const InterfaceAction* ActionList::getActionAt(int index) const {
    if (index < 0 || index >= int(actions.size())) return nullptr;
    return &actions[size_t(index)];
}

const InterfaceAction& ActionList::getActionFromElement(const IElement& element) const {
    for (const InterfaceAction& a : actions) {
        auto named = a.parseName();
        if (named && named->isSameElementMetadata(element)) return a;
    }
    throw std::runtime_error("Could not find action with same definition as element!");
}

void ActionList::setCurrentActionFromElement(const IElement& element) {
    const InterfaceAction& found = getActionFromElement(element);
    // Works because the lookup returns a reference into actions, not a copy. A failed lookup
    // throws before this line and leaves the position unchanged.
    currentIndex = int(&found - actions.data());
}

void ActionList::ProccessAction(bool advanceBeforeProccess) {
    Console::log("Action list processing called!");
    if (advanceBeforeProccess) ++currentIndex;
    // With 3 actions whose last is NONE, stepping from 2 to 3 lands here and ends at index 1.
    if (currentIndex >= int(actions.size())) {
        // Park on the last real action and go home.
        currentIndex = int(actions.size()) - 1;
        while (currentIndex > 0 && actions[size_t(currentIndex)].type == ActionType::NONE) --currentIndex;
        Navigation::Navigator::getInstance().LoadLevel(SceneNames::INTERFACE);
        return;
    }
    const InterfaceAction& action = actions[size_t(currentIndex)];
    if (action.type == ActionType::NONE) return;
    Proccess(action);
}

void ActionList::Proccess(const InterfaceAction& action) {
    Console::log("Processing:" + action.ToString());
    if (action.type == ActionType::GAME || action.type == ActionType::JUMPER) {
        auto target = action.subType == ActionSubType::GAME_DIFICULTY ? NavigationTargetType::GAME_DIFICULTY : NavigationTargetType::GAME;
        NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(makeNavigationEvent(EventType::START, target, action.target));
        return;
    }
    // Created before the active scene is checked, because a player that is already there is only
    // told to fetch it, through GetConfig().
    Video::MovieConfig::Create(action.target + ".mp4", "", "", true, true, action.subType == ActionSubType::PART, false, true,
                               Video::MovieConfig::MovieType::NORMAL, false);
    std::string active = engine::World::current().activeScene().name();
    if (active != SceneNames::VIDEO_PLAYER && active != "AndroidVideoPlayer") {
        NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(makeNavigationEvent(EventType::START, NavigationTargetType::MOVIE));
        return;
    }
    if (auto* player = engine::World::current().findObjectOfType<IMovieConfigReceiver>()) player->GetConfig();
}

}  // namespace OskUtils::Interface::InterfacePlayList
