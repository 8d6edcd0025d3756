/*
 * Raises `onClick` for a pointer click or a scripted press, but only while interactable.
 */
#include "engine/UI/Button.h"

#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(Button);

void Button::press() {
    if (isInteractable()) onClick.invoke();
}

void Button::onPointerClick(PointerEventData&) { press(); }

}  // namespace engine
