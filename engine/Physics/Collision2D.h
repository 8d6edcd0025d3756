#pragma once
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vector2 point;
    // Points from the other collider towards ours: the way ours is pushed.
    Vector2 normal;
};

// A solid contact as one side sees it.
struct Collision2D {
    Ref<Collider2D> collider;      // the other object's collider
    Ref<Collider2D> ownCollider;   // ours
    Ref<Rigidbody2D> rigidbody;    // the other's body; empty for a collider without one
    Ref<Rigidbody2D> ownRigidbody;
    // The other's velocity minus ours, taken when the contact began.
    Vector2 relativeVelocity;
    // Where the shapes touched when the contact began; empty on exit.
    std::vector<ContactPoint2D> contacts;

    // The other object; null once it is gone.
    GameObject* gameObject() const;
};

}  // namespace engine
