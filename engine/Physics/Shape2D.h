#pragma once
#include <vector>

#include "engine/Core/Math.h"

namespace engine {

// One convex piece of a collider's outline: a circle or a convex polygon
// (counter-clockwise, at most eight corners).
struct Shape2D {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Polygon;
    Vector2 center;  // circle
    float radius = 0;
    std::vector<Vector2> points;  // polygon

    static Shape2D circle(Vector2 center, float radius) { return {Kind::Circle, center, radius, {}}; }
    static Shape2D polygon(std::vector<Vector2> points) { return {Kind::Polygon, {}, 0, std::move(points)}; }
    bool operator==(const Shape2D&) const = default;
};

}  // namespace engine
