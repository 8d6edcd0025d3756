/*
 * Offers two difficulty levels and a way back. A choice is written to the static
 * DificultyLevel::SelectedDifficulty first and only then does the chapter's ActionList go on, so
 * whatever opens next can read it. Both level buttons share one handler, and the back button and
 * Escape share goBack. The two ways out check and set the same clicked flag, so the first one
 * taken wins.
 */
#include "framework/Interface/DifficultySelector/DificultySelector.h"

#include "engine/Input/Input.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/Scene.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/DifficultySelector/DificultyLevel.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneNames.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface::DifficultySelector {

using ::OskUtils::Events::MouseEventSystem;
using ::OskUtils::Events::MouseEventType;

void DificultySelector::start() {
    // The loop goes over the addresses of the two references. A missing button is logged and
    // skipped, and the other one still works.
    for (auto* button : {&medieButton, &mareButton}) {
        if (!*button) {
            engine::Console::logError("Scene " + gameObject().scene()->name() + ": DificultySelector is missing a button ('medieButton' or 'mareButton')", this);
            continue;
        }
        Common::GetOrAddComponent<MouseEventSystem>(**button).MouseEvent.add(
            *this, [this](engine::GameObject* t, MouseEventType e) { dificultySelect(t, e); });
    }
    if (backButton)
        Common::GetOrAddComponent<MouseEventSystem>(*backButton).MouseEvent.add(*this, [this](engine::GameObject*, MouseEventType e) {
            if (e == MouseEventType::CLICK) goBack();
        });
}

void DificultySelector::update() {
    if (engine::Input::getKeyDown(engine::KeyCode::Escape)) goBack();
}

// The chapter's cursor still stands on the difficulty action, so its screen shows it again.
void DificultySelector::goBack() {
    // clicked blocks a second exit from this screen, and isLoading one that would cut into a load
    // already under way.
    if (clicked || Navigation::Navigator::getInstance().isLoading()) return;
    clicked = true;
    // With a chapter selected, back leads to its screen; if this scene was opened without one, it
    // leads home.
    bool inChapter = InterfacePlayList::ActionList::currentChapter() != nullptr;
    Navigation::Navigator::getInstance().LoadLevel(inChapter ? SceneNames::INTERFACE_CAPITOL : SceneNames::INTERFACE);
}

void DificultySelector::dificultySelect(engine::GameObject* target, MouseEventType type) {
    if (type != MouseEventType::CLICK || clicked) return;
    if (Navigation::Navigator::getInstance().isLoading()) return;
    clicked = true;
    // The target is all that tells the buttons apart: medieButton gives 0, anything else 1. The
    // value has to be stored before ProccessAction below, which may already open the game.
    DificultyLevel::SelectedDifficulty = target == medieButton.get() ? 0 : 1;
    engine::Console::log("Difficulty chosen: " + std::to_string(DificultyLevel::SelectedDifficulty));
    auto* chapter = InterfacePlayList::ActionList::currentChapter();
    // The choice above is kept even here, where there is no list to go on with.
    if (!chapter) {
        engine::Console::logError("No chapter selected after the difficulty choice; back to the home screen", this);
        Navigation::Navigator::getInstance().LoadLevel(SceneNames::INTERFACE);
        return;
    }
    // Passes true, where the chapter screen passes false after setting the cursor itself; here the
    // cursor has not been moved.
    chapter->ProccessAction(true);
}

REGISTER_COMPONENT(DificultySelector);

}  // namespace OskUtils::Interface::DifficultySelector
