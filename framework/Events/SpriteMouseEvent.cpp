/*
 * Registers the sprite renderer flavour of the generic pointer events as a component.
 */
#include "framework/Events/SpriteMouseEvent.h"

#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Events {

REGISTER_COMPONENT(SpriteMouseEvent);

}  // namespace OskUtils::Events
