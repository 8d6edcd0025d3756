/*
 * Free functions that pass each call to the simulation of the current world, looked up again every
 * time, so callers hold no reference and a change of world takes effect at once. The single-result
 * queries run the full query and take the first entry of its sorted result.
 */
#include "engine/Physics/Physics2D.h"

#include "engine/Core/World.h"
#include "engine/Physics/PhysicsWorld2D.h"

namespace engine::Physics2D {

// The lookup adds a simulation to a world that has none, so even reading the gravity can create
// one.
static PhysicsWorld2D& physics() { return PhysicsWorld2D::of(World::current()); }

Vector2 gravity() { return physics().gravity(); }
void setGravity(Vector2 g) { physics().setGravity(g); }
bool queriesHitTriggers() { return physics().queriesHitTriggers; }
void setQueriesHitTriggers(bool hit) { physics().queriesHitTriggers = hit; }
void syncTransforms() { physics().syncTransforms(); }

Collider2D* overlapPoint(Vector2 point) {
    auto all = physics().overlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> overlapPointAll(Vector2 point) { return physics().overlapPointAll(point); }

RaycastHit2D raycast(Vector2 origin, Vector2 direction, float distance) {
    auto all = physics().raycastAll(origin, direction, distance);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> raycastAll(Vector2 origin, Vector2 direction, float distance) {
    return physics().raycastAll(origin, direction, distance);
}

}  // namespace engine::Physics2D
