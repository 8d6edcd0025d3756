/*
 * Supplies a polygon's corners as convex shapes, keeping the cut until the corners change.
 */
#include "engine/Physics/PolygonCollider2D.h"

#include "engine/Physics/ConvexPieces.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(PolygonCollider2D);

std::vector<Shape2D> PolygonCollider2D::localShape() const {
    if (!cutMade_ || points != cutFor_) {
        cutMade_ = true;
        // The cut is stored without the offset, which is added on each call, so changing the
        // offset needs no new cut.
        cutFor_ = points;
        cut_ = convexPieces(points);
    }
    std::vector<Shape2D> out;
    for (const auto& piece : cut_) {
        std::vector<Vector2> moved;
        for (Vector2 p : piece) moved.push_back(p + offset);
        out.push_back(Shape2D::polygon(std::move(moved)));
    }
    return out;
}

}  // namespace engine
