#pragma once
#include <limits>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// Queries and settings of the current world's 2D physics.
namespace Physics2D {
Vector2 gravity();
void setGravity(Vector2 g);
bool queriesHitTriggers();
void setQueriesHitTriggers(bool hit);
void syncTransforms();

// The first collider of overlapPointAll (the one nearest the camera), or null.
Collider2D* overlapPoint(Vector2 point);
std::vector<Collider2D*> overlapPointAll(Vector2 point);
// The nearest hit; an empty hit when the ray meets nothing.
RaycastHit2D raycast(Vector2 origin, Vector2 direction, float distance = std::numeric_limits<float>::infinity());
std::vector<RaycastHit2D> raycastAll(Vector2 origin, Vector2 direction,
                                     float distance = std::numeric_limits<float>::infinity());
}  // namespace Physics2D

}  // namespace engine
