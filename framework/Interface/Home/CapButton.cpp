/*
 * Turns a click on a home-screen button into a navigation request. start wires the click to
 * openCap, which reads the object's name: "intro" leaves a film record and asks for the video
 * scene, while a valid chapter number selects and resets that chapter in ActionList and asks for
 * the chapter screen. A name that fits neither, or a chapter that is not listed, is logged and
 * nothing is requested.
 */
#include "framework/Interface/Home/CapButton.h"

#include "engine/Platform/Console.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/Button.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/SceneNames.h"
#include "framework/Interface/Video/MovieConfig.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface {

using OskUtils::Events::MouseEventType;
using Interface::Events::EventType;
using Interface::Events::NavigationEventSystem;
using Interface::Events::NavigationTargetType;
using InterfacePlayList::ActionList;
using Video::MovieConfig;

bool CapButton::isIntroOffline = false;

void wireButtonClicks(engine::Component& button, engine::Ref<OskUtils::Events::MouseEventSystem>& events,
                      std::function<void()> open) {
    // Sprites win over a UI button on the same object; `events` is filled only on this path and
    // stays as it was on the other.
    if (button.getComponentInChildren<engine::SpriteRenderer>()) {
        events = &button.gameObject().getOrAddComponent<OskUtils::Events::MouseEventSystem>();
        OskUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
        events->MouseEvent.add([open](engine::GameObject*, MouseEventType type) {
            if (type == MouseEventType::CLICK) open();
        });
        return;
    }
    if (auto* ui = button.getComponent<engine::Button>()) ui->onClick.add([open] { open(); });
    else engine::Console::logWarning(button.gameObject().name() + ": a home-screen button without sprites or a UI button", &button);
}

void CapButton::start() {
    // The listener holds a Ref and tests it, so a click that comes after the button is gone does
    // nothing.
    wireButtonClicks(*this, mouseEventSystem, [self = engine::Ref<CapButton>(this)] {
        if (self) self->openCap();
    });
}

// "cap3" gives 2. "cap0" gives -1 through the subtraction, so openCap refuses it like a name
// without a number.
int CapButton::chapterIndexOf(const std::string& name) {
    if (name.rfind("cap", 0) != 0 || name.size() == 3) return -1;
    std::string digits = name.substr(3);
    for (char c : digits)
        if (c < '0' || c > '9') return -1;
    // At most six digits, so std::stoi cannot overflow and throw.
    if (digits.size() > 6) return -1;
    return std::stoi(digits) - 1;
}

void leaveIntroRecord(bool offline) {
    MovieConfig::Create("intro.mp4", SceneNames::INTERFACE, SceneNames::INTERFACE, true, true, false, false, false,
                        offline ? MovieConfig::MovieType::STREAMING_ASSETS : MovieConfig::MovieType::NORMAL, false);
}

void playIntroFilm(bool offline) {
    // The record has to be in place before the event, since listeners run inside the dispatch.
    leaveIntroRecord(offline);
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        Interface::Events::makeNavigationEvent(EventType::START, NavigationTargetType::MOVIE));
}

void CapButton::openCap() {
    const std::string& name = gameObject().name();
    if (name == "intro") {
        playIntroFilm(isIntroOffline);
        return;
    }
    int index = chapterIndexOf(name);
    if (index < 0) {
        engine::Console::logError(name + ": a chapter button's name must be \"intro\" or \"cap\" and a chapter number", this);
        return;
    }
    // With 5 chapters listed, "cap5" gives index 4 and passes, while "cap6" gives 5 and stops
    // here.
    if (index >= static_cast<int>(ActionList::chapters().size())) {
        engine::Console::logError(name + ": chapter " + std::to_string(index + 1) + " is not in product.json's \"chapters\" (it lists " +
                                      std::to_string(ActionList::chapters().size()) + ")",
                                  this);
        return;
    }
    ActionList::currentChapterIndex = index;
    ActionList::currentChapter()->Reset();
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        Interface::Events::makeNavigationEvent(EventType::START, NavigationTargetType::CAPITOL));
}

REGISTER_COMPONENT(CapButton);

}  // namespace OskUtils::Interface
