/*
 * Registers the component and makes dispatchEvent callable from animations; Done passes the owning
 * object to its handlers.
 */
#include "framework/Events/ArbitraryEvent.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/AnimationMessages.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Events {

REGISTER_COMPONENT(ArbitraryEvent);
REGISTER_ANIMATION_METHOD(ArbitraryEvent, dispatchEvent);

void ArbitraryEvent::dispatchEvent() {
    if (!Done.empty()) Done.invoke(gameObject());
}

}  // namespace OskUtils::Events
