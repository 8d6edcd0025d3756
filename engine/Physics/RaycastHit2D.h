#pragma once
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One collider met by a ray. A ray that starts inside a collider meets it at its origin,
// at distance 0, with the normal facing back along the ray.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0;

    explicit operator bool() const { return bool(collider); }
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
};

}  // namespace engine
