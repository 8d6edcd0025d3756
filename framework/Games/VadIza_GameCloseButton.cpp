/*
 * Turns the object it sits on into a button that leads to the home screen. start adds the handler
 * to that object's mouse event system, which is created if it is not there yet.
 */
#include "framework/Games/VadIza_GameCloseButton.h"

#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneNames.h"

using OskUtils::Interface::Navigation::SceneNames;

using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;
using OskUtils::Interface::Navigation::Navigator;

void VadIza_GameCloseButton::start() {
    OskUtils::Common::GetOrAddComponent<MouseEventSystem>(gameObject()).MouseEvent.add(*this, [](engine::GameObject*, MouseEventType type) {
        // Clicks during a running load are dropped, so that repeated clicks do not request the
        // scene again.
        if (type != MouseEventType::CLICK || Navigator::getInstance().isLoading()) return;
        Navigator::getInstance().LoadLevel(SceneNames::INTERFACE);
    });
}

REGISTER_COMPONENT(VadIza_GameCloseButton);
