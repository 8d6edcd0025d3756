/*
 * Registers the component type; its behaviour comes from its base class.
 */
#include "framework/Events/NumberDisplayMouseEvent.h"

#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Events {

REGISTER_COMPONENT(NumberDisplayMouseEvent);

}  // namespace OskUtils::Events
