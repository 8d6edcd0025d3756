/*
 * Registers the component type; its behaviour comes from its base class.
 */
#include "framework/Events/MouseEventSystem.h"

#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Events {

REGISTER_COMPONENT(MouseEventSystem);

}  // namespace OskUtils::Events
