/*
 * Leaves a game on a click on its object or on the Escape key, both through doExit. With a chapter
 * selected, the chapter's index is stepped back and a navigation event towards CAPITOL is sent;
 * without one the interface scene is loaded directly.
 */
#include "framework/Games/GameCloseButton.h"

#include <algorithm>

#include "engine/Input/Input.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneNames.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface {

using ::OskUtils::Events::MouseEventSystem;
using ::OskUtils::Events::MouseEventType;
using InterfacePlayList::ActionList;
using InterfacePlayList::ActionType;

void GameCloseButton::start() {
    Common::GetOrAddComponent<MouseEventSystem>(gameObject()).MouseEvent.add(*this, [this](engine::GameObject*, MouseEventType type) {
        if (type == MouseEventType::CLICK) doExit();
    });
}

void GameCloseButton::update() {
    if (engine::Input::getKeyDown(engine::KeyCode::Escape)) doExit();
}

void GameCloseButton::doExit() {
    // canExit falls on the first exit, so a second click or key press cannot step the chapter back
    // twice. A call during loading is dropped before that, and leaves the button usable.
    if (!canExit || Navigation::Navigator::getInstance().isLoading()) return;
    canExit = false;
    if (!ActionList::currentChapter()) {
        engine::Console::logWarning("Game closed without a chapter selected; back to the home screen", this);
        Navigation::Navigator::getInstance().LoadLevel(SceneNames::INTERFACE);
        return;
    }
    // The index moves before the dispatch, so whoever handles the event already finds the new
    // position.
    stepBackToLastAction();
    Events::NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        Events::makeNavigationEvent(Events::EventType::START, Events::NavigationTargetType::CAPITOL));
}

void GameCloseButton::stepBackToLastAction() {
    ActionList& chapter = *ActionList::currentChapter();
    if (chapter.actions.empty()) return;
    // With 5 actions and a currentIndex of 7 the search starts at 4; if 4 and 3 are of type NONE
    // it stops at 2.
    int index = std::min(chapter.currentIndex, int(chapter.actions.size())) - 1;
    while (index > 0 && chapter.actions[size_t(index)].type == ActionType::NONE) --index;
    // A currentIndex of 0 makes the search start at -1, which is raised to the first action here.
    chapter.currentIndex = std::max(index, 0);
}

REGISTER_COMPONENT(GameCloseButton);

}  // namespace OskUtils::Interface
