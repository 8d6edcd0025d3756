/*
 * The lookups resolve the stored collider reference anew on every call and hand back null when it
 * yields none, so a hit may be asked without testing it first.
 */
#include "engine/Physics/RaycastHit2D.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Rigidbody2D.h"

namespace engine {

GameObject* RaycastHit2D::gameObject() const {
    Collider2D* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.get();
    return c ? &c->transform() : nullptr;
}

Rigidbody2D* RaycastHit2D::rigidbody() const {
    Collider2D* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

}  // namespace engine
