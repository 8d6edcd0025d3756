#pragma once
#include <vector>

#include "engine/Core/Math.h"

namespace engine {

// Cuts a simple polygon (corners in order, either winding) into convex pieces the
// physics can take: the polygon itself when it is convex with at most `maxCorners`
// corners, else triangles. Empty for fewer than three distinct corners.
std::vector<std::vector<Vector2>> convexPieces(const std::vector<Vector2>& polygon, size_t maxCorners = 8);

// Twice the signed area: positive for counter-clockwise corners.
float signedArea2(const std::vector<Vector2>& polygon);

// The convex hull, counter-clockwise, without repeated or collinear corners.
std::vector<Vector2> convexHull(std::vector<Vector2> points);

}  // namespace engine
