/*
 * Reaches the other object through its collider, and gives null when that reference no longer
 * leads to one.
 */
#include "engine/Physics/Collision2D.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider2D.h"

namespace engine {

GameObject* Collision2D::gameObject() const {
    Collider2D* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

}  // namespace engine
