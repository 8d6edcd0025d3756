/*
 * Wires a click and the Escape key to the same CloseApp(), which logs and quits without asking.
 */
#include "framework/Interface/InterfaceCloseButton.h"

#include "engine/Input/Input.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Events/MouseEventSystem.h"

namespace OskUtils::Interface {

using OskUtils::Events::MouseEventType;

void InterfaceCloseButton::start() {
    OskUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    gameObject().getOrAddComponent<OskUtils::Events::MouseEventSystem>().MouseEvent.add(
        *this, [](engine::GameObject*, MouseEventType type) {
            // CloseApp() is static, so the handler needs no captured object; *this only ties it to
            // the component.
            if (type == MouseEventType::CLICK) CloseApp();
        });
}

void InterfaceCloseButton::update() {
    // Polled on every update, so Escape works wherever the pointer is.
    if (engine::Input::getKeyDown(engine::KeyCode::Escape)) CloseApp();
}

void InterfaceCloseButton::CloseApp() {
    engine::Console::log("Closing the application");
    engine::Application::quit();
}

REGISTER_COMPONENT(InterfaceCloseButton);

}  // namespace OskUtils::Interface
