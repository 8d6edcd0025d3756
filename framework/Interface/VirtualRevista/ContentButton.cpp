/*
 * Passes the interactive state on to the engine button of the same object, and does nothing when
 * there is none.
 */
#include "framework/Interface/VirtualRevista/ContentButton.h"

#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/Button.h"

namespace OskUtils::Interface::VirtualRevista {

void ContentButton::SetInteractive(bool interactive) {
    if (auto* button = getComponent<engine::Button>()) button->setInteractable(interactive);
}

REGISTER_COMPONENT(ContentButton);

}  // namespace OskUtils::Interface::VirtualRevista
