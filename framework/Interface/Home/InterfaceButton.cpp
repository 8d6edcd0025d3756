/*
 * Listens for the pointer leaving a button without a UI image and then resets the system cursor;
 * other mouse events are ignored. Hover capture is switched on at the shared MouseEventProccessor,
 * so it holds beyond this one button. A button with an image gets no listener.
 */
#include "framework/Interface/Home/InterfaceButton.h"

#include "engine/Platform/Cursor.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/Image.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Events/MouseEventSystem.h"

namespace OskUtils::Interface {

using OskUtils::Events::MouseEventType;

void InterfaceButton::start() {
    if (getComponent<engine::Image>()) return;
    // EXIT is a hover event: without them the pointer never leaves anything.
    OskUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    gameObject().getOrAddComponent<OskUtils::Events::MouseEventSystem>().MouseEvent.add(
        *this, [](engine::GameObject*, MouseEventType type) {
            if (type == MouseEventType::EXIT) engine::Cursor::reset();
        });
}

REGISTER_COMPONENT(InterfaceButton);

}  // namespace OskUtils::Interface
