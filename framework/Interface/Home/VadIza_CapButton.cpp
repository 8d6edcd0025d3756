/*
 * Turns its object's name into a film to play. A click reaches OpenCap(), which plays the intro
 * for "intro" and otherwise builds a file name from the two digits, creates the movie
 * configuration and then loads the video player scene. A name that fits neither form is logged and
 * nothing is loaded.
 */
#include "framework/Interface/Home/VadIza_CapButton.h"

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Interface/Home/CapButton.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/Home/MainInterface.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneNames.h"
#include "framework/Interface/Video/MovieConfig.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface {

using Interface::Events::EventType;
using Interface::Events::NavigationEventSystem;
using Interface::Events::NavigationTargetType;
using Video::MovieConfig;

void VadIza_CapButton::start() {
    mainInterface = world().findObjectOfType<MainInterface>();
    // The handler holds a Ref, not a bare pointer, and does nothing once the component is gone.
    wireButtonClicks(*this, mouseEventSystem, [self = engine::Ref<VadIza_CapButton>(this)] {
        if (self) self->OpenCap();
    });
}

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

void VadIza_CapButton::OpenCap() {
    const std::string& name = gameObject().name();
    if (name == "intro") {
        playIntroFilm(isIntroOffline);
        return;
    }
    // Only one-digit chapter and game numbers fit the film names.
    if (name.size() != 9 || name.rfind("cap", 0) != 0 || name.compare(4, 4, "game") != 0 || !isDigit(name[3]) ||
        !isDigit(name[8])) {
        engine::Console::logError(name + ": a game button's name must be \"intro\" or cap<chapter>game<game>", this);
        return;
    }
    std::string film = std::string("c") + name[3] + "i" + name[8] + ".mp4";
    MovieConfig::Create(film, name, SceneNames::INTERFACE, true, true, true, false, false, MovieConfig::MovieType::NORMAL, true);
    Navigation::Navigator::getInstance().LoadLevel(SceneNames::VIDEO_PLAYER);
}

REGISTER_COMPONENT(VadIza_CapButton);

}  // namespace OskUtils::Interface
