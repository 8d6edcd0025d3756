/*
 * Wires the two buttons of an outro screen to scene loads. On waking, the component attaches a
 * click handler to each button that is set and logs an error for one that is not. A click first
 * marks the navigation as one toward a chapter, then loads the chapter screen or the scene of the
 * last game. That game is known from two static indexes which the ending game writes beforehand,
 * so they outlive the scene change in between.
 */
#include "framework/Games/GameControl.h"

#include <string>

#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneNames.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface {

using ::OskUtils::Events::MouseEventSystem;
using ::OskUtils::Events::MouseEventType;
using Navigation::Navigator;

void GameControl::awake() {
    struct Wire {
        engine::Ref<engine::GameObject>& button;
        const char* field;
        void (GameControl::*handler)(MouseEventType);
    };
    for (const Wire& w : {Wire{continueButton, "continueButton", &GameControl::onContinue},
                          Wire{restartButton, "restartButton", &GameControl::onRestart}}) {
        if (!w.button) {
            engine::Console::logError(gameObject().path() + ": GameControl field '" + w.field + "' is not set", this);
            continue;
        }
        // The lambda outlives this loop, while w refers to an element of a temporary list, so the
        // member pointer is copied out and captured by value.
        auto handler = w.handler;
        Common::GetOrAddComponent<MouseEventSystem>(*w.button).MouseEvent.add(
            *this, [this, handler](engine::GameObject*, MouseEventType type) { (this->*handler)(type); });
    }
}

void GameControl::markChapterNavigation() {
    Navigator& navigator = Navigator::getInstance();
    // An existing parameter keeps its other fields and only has its target changed; a new one is
    // made only when there is none.
    if (navigator.currentNavParam) navigator.currentNavParam->targetType = Events::NavigationTargetType::CAPITOL;
    else navigator.currentNavParam = Events::makeNavigationEvent(Events::EventType::START, Events::NavigationTargetType::CAPITOL);
}

void GameControl::onContinue(MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    markChapterNavigation();
    Navigator::getInstance().LoadLevel(SceneNames::INTERFACE_CAPITOL);
}

void GameControl::onRestart(MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    // cap0game0 does not exist: without a game's outro there is nothing to play again.
    if (lastOutroCapIndex <= 0 || lastOutroGameIndex <= 0) {
        engine::Console::logError("Restart: no game outro was shown, so there is no game to restart", this);
        return;
    }
    markChapterNavigation();
    // Indexes 2 and 3 load "cap2game3".
    Navigator::getInstance().LoadLevel("cap" + std::to_string(lastOutroCapIndex) + "game" + std::to_string(lastOutroGameIndex));
}

REGISTER_COMPONENT(GameControl);

}  // namespace OskUtils::Interface
