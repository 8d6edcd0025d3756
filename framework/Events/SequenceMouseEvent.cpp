/*
 * Registers the sequence flavour of the generic pointer events as a component.
 */
#include "framework/Events/SequenceMouseEvent.h"

#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Events {

REGISTER_COMPONENT(SequenceMouseEvent);

}  // namespace OskUtils::Events
