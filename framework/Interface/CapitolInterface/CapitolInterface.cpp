/*
 * Shows the container of the current chapter and lets the player mark and play its activities. At
 * start the container is chosen, its elements are collected and wired to mouse events, and only
 * then are won games badged and the marker placed, since both steps read the collected lists. A
 * click on an element moves the marker, while play or a double click makes the marked element the
 * ActionList's current action and runs it. Back and Escape load the home screen. ActionList holds
 * the chapter and its cursor outside this component, so changes made to the cursor here are seen
 * by other screens.
 */
#include "framework/Interface/CapitolInterface/CapitolInterface.h"

#include <stdexcept>

#include "engine/Core/Transform.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/Scene.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Games/GameProgress.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneNames.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface::CapitolInterface {

using engine::Console;
using ::OskUtils::Events::MouseEventSystem;
using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using InterfacePlayList::InterfaceAction;

void CapitolInterface::start() {
    engine::GameObject* container = chooseContainer();
    if (!container) return;
    container->setActive(true);
    collectElements(*container);
    // Relies on two earlier steps: chooseContainer sets shownChapter_, and collectElements fills
    // gameElements.
    showWonGames(shownChapter_);
    SelectActive();
    // A marker parked where no activity is would point at nothing.
    if (!activeElement && indicator) indicator->gameObject().setActive(false);
    if (backButton)
        Common::GetOrAddComponent<MouseEventSystem>(*backButton)
            .MouseEvent.add(*this, [this](engine::GameObject* t, MouseEventType e) { handleGoBack(t, e); });
    if (playButton)
        Common::GetOrAddComponent<MouseEventSystem>(*playButton)
            .MouseEvent.add(*this, [this](engine::GameObject* t, MouseEventType e) { handlePlay(t, e); });
}

void CapitolInterface::update() {
    // Escape goes the way of the back button; handleGoBack ignores its target, so null will do.
    if (engine::Input::getKeyDown(engine::KeyCode::Escape)) handleGoBack(nullptr, MouseEventType::CLICK);
}

std::string CapitolInterface::sceneName() const {
    engine::Scene* scene = gameObject().scene();
    return scene ? scene->name() : "?";
}

engine::GameObject* CapitolInterface::chooseContainer() {
    if (capitols.empty()) {
        Console::logError("Scene " + sceneName() + ": CapitolInterface has no chapter containers in 'capitols'", this);
        return nullptr;
    }
    int index = ActionList::currentChapterIndex;
    if (index < 0 || index >= int(capitols.size()) || !capitols[size_t(index)]) {
        // Reached without a chapter button (a direct load): show the first chapter rather than nothing.
        Console::logError("Scene " + sceneName() + ": no container in 'capitols' for chapter index " + std::to_string(index) + "; showing the first one", this);
        index = 0;
    }
    // The index counts from 0 but progress is looked up by chapter from 1, so index 2 asks for
    // chapter 3.
    shownChapter_ = index + 1;
    return capitols[size_t(index)].get();
}

// Children without an Element are passed over and get no mouse events. The others go both into the
// list for their type, which the marker search and the badges use, and into
// currentCapitolElements_, which keeps the children's order across types.
void CapitolInterface::collectElements(engine::GameObject& container) {
    for (engine::GameObject* child : Common::getChildren(container)) {
        Element* element = child->getComponent<Element>();
        if (!element) continue;
        (element->type == CapElementType::GAME ? gameElements : lessonElements).emplace_back(element);
        auto& events = Common::GetOrAddComponent<MouseEventSystem>(*child);
        events.hasDoubleClick = true;
        events.MouseEvent.add(*this, [this](engine::GameObject* t, MouseEventType e) { doElementClick(t, e); });
        currentCapitolElements_.emplace_back(element);
    }
}

// Leaves out empty references, so no returned pointer is null.
std::vector<Element*> CapitolInterface::currentCapitolElements() const {
    std::vector<Element*> out;
    for (auto& e : currentCapitolElements_)
        if (e) out.push_back(e.get());
    return out;
}

void CapitolInterface::showWonGames(int chapter) {
    if (!wonBadge) return;
    for (auto& e : gameElements)
        if (e && Games::GameProgress::isWon(chapter, e->ElementID)) wonBadge->instantiate(world(), &e->transform());
}

// With no lesson in the container nothing is marked, and activeElement stays as it was.
void CapitolInterface::markFirstLesson() {
    for (auto& e : lessonElements)
        if (e) return JumpTo(e.get());
}

// Finds the action at the chapter's cursor, reads a type and number from its name and marks the
// element that has both. Without a chapter or an action it falls back to the first lesson; if the
// name cannot be parsed or no element matches, the marker is left alone.
void CapitolInterface::SelectActive() {
    ActionList* list = ActionList::currentChapter();
    if (!list) return markFirstLesson();
    const InterfaceAction* action = list->getActionAt(list->currentIndex);
    // With nothing at the cursor, the action just before it stands in: if 5 finds nothing, 4 is
    // tried.
    if (!action) action = list->getActionAt(list->currentIndex - 1);
    if (!action) return markFirstLesson();

    if (skipNoneVisual) {
        // The first action after a run of hidden ones, with the cursor on it.
        while (action->subType == ActionSubType::NON_VISUAL) {
            // This moves the chapter's own cursor, not a copy, so the hidden actions stay skipped
            // after this screen is left.
            if (!list->NextAction()) return;
            action = list->getActionAt(list->currentIndex);
        }
    }

    auto identity = action->parseName();
    if (!identity) return;
    for (auto* elements : {&lessonElements, &gameElements})
        for (auto& e : *elements)
            if (e && e->isSameElementMetadata(*identity)) return JumpTo(e.get());
}

// activeElement is set before the indicator is checked, so play works in a scene without a marker.
// A null element clears the choice and leaves the marker where it is.
void CapitolInterface::JumpTo(Element* element) {
    activeElement = element;
    if (!element || !indicator) return;
    indicator->gameObject().setActive(true);
    engine::Vector3 at = element->transform().position();
    engine::Vector3 marker = indicator->transform().position();
    // Only x and y follow the element; the marker keeps its own z and so its depth.
    indicator->transform().setPosition({at.x, at.y, marker.z});
    indicator->UpdateIndicator(*element);
}

void CapitolInterface::doElementClick(engine::GameObject* target, MouseEventType type) {
    // handlePlay accepts only CLICK, so the double click is handed on as one. It plays
    // activeElement and does not look at the target.
    if (type == MouseEventType::DOUBLE_CLICK) return handlePlay(target, MouseEventType::CLICK);
    if (type == MouseEventType::CLICK && target) JumpTo(target->getComponent<Element>());
}

void CapitolInterface::handlePlay(engine::GameObject*, MouseEventType type) {
    // Taps while the screen is being left must not start a second activity.
    if (type != MouseEventType::CLICK || Navigation::Navigator::getInstance().isLoading()) return;
    ActionList* list = ActionList::currentChapter();
    if (!list || !activeElement) {
        Console::logWarning("Nothing to play: no chapter or no marked element", this);
        return;
    }
    try {
        // Puts the cursor on the marked element's action; this must come before ProccessAction,
        // which works from the list.
        list->setCurrentActionFromElement(*activeElement);
    } catch (const std::runtime_error& e) {
        // The scene's elements and the chapter's actions disagree; stay on the screen.
        Console::logError(std::string(e.what()) + " (" + activeElement->gameObject().name() + ")", this);
        return;
    }
    list->ProccessAction(false);
}

void CapitolInterface::handleGoBack(engine::GameObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK || Navigation::Navigator::getInstance().isLoading()) return;
    Navigation::Navigator::getInstance().LoadLevel(SceneNames::INTERFACE);
}

REGISTER_COMPONENT(CapitolInterface);

}  // namespace OskUtils::Interface::CapitolInterface
