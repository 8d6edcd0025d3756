/*
 * Links a collider to its world's physics and answers questions about its place. Enabling and
 * disabling add it to and remove it from PhysicsWorld2D. bounds works from the transform and
 * localShape as they are now, while overlapPoint asks the physics world.
 */
#include "engine/Physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Physics/PhysicsWorld2D.h"
#include "engine/Physics/Rigidbody2D.h"

namespace engine {

void Collider2D::onEnable() { PhysicsWorld2D::of(world()).addCollider(*this); }

void Collider2D::onDisable() {
    // The world may have no physics to leave, so this looks it up with find and accepts null.
    if (PhysicsWorld2D* physics = PhysicsWorld2D::find(world())) physics->removeCollider(*this);
}

// Walks from the own object towards the root, so the nearest body wins. When an object's first
// body is disabled, its other bodies are tried before moving on to the parent.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody2D* first = t->gameObject().getComponent<Rigidbody2D>();
        if (!first) continue;
        if (first->isActiveAndEnabled()) return first;
        for (Rigidbody2D* rb : t->gameObject().getComponents<Rigidbody2D>())
            if (rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

Bounds Collider2D::bounds() const {
    Matrix4x4 m = transform().localToWorldMatrix();
    Vector3 scale = transform().lossyScale();
    // A circle stays a circle under uneven scale, with the larger axis deciding: scale (2, -3)
    // multiplies the radius by 3.
    float radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
    Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    auto grow = [&](Vector2 p, float r) {
        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
    };
    for (const Shape2D& piece : localShape()) {
        if (piece.kind == Shape2D::Kind::Circle) grow(m.multiplyPoint(piece.center), piece.radius * radiusScale);
        for (Vector2 p : piece.points) grow(m.multiplyPoint(p), 0);
    }
    float z = transform().position().z;
    // Without any shape, lo and hi are still infinite and their middle would not be a number. The
    // result is then an empty box at the object's position.
    if (lo.x > hi.x) return {{transform().position()}, {}};
    // The second part is half the size, not the full size.
    return {{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, z}, {(hi.x - lo.x) / 2, (hi.y - lo.y) / 2, 0}};
}

bool Collider2D::overlapPoint(Vector2 point) const {
    if (!isActiveAndEnabled()) return false;
    return PhysicsWorld2D::of(world()).overlapPoint(*this, point);
}

}  // namespace engine
