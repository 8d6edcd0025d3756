/*
 * Forwards collision contacts to handlers, passing this component and the raw pointer held by the
 * collision's collider reference.
 */
#include "framework/Events/ColliderEventSystem.h"

#include "engine/Physics/Collision2D.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Events {

REGISTER_COMPONENT(ColliderEventSystem);

void ColliderEventSystem::onCollisionEnter2D(const engine::Collision2D& collision) {
    ColliderEntered.invoke(*this, collision.collider.get());
}

void ColliderEventSystem::onCollisionExit2D(const engine::Collision2D& collision) {
    ColliderExited.invoke(*this, collision.collider.get());
}

}  // namespace OskUtils::Events
