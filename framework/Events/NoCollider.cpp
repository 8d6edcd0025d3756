/*
 * Disables the colliders found on the object in awake; one added or enabled later stays on.
 */
#include "framework/Events/NoCollider.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Events {

REGISTER_COMPONENT(NoCollider);

void NoCollider::awake() {
    for (engine::Collider2D* c : getComponents<engine::Collider2D>()) c->setEnabled(false);
}

}  // namespace OskUtils::Events
