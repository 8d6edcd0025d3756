#pragma once
#include "engine/Physics/Collider2D.h"

namespace engine {

// A simple polygon (convex or not) given by its corners in order, in the object's own
// space. Concave outlines and outlines of more than eight corners are cut into triangles.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    static void reflect(Fields<PolygonCollider2D>& f) { f.base<Collider2D>().field("points", &PolygonCollider2D::points); }

    std::vector<Shape2D> localShape() const override;
    void shapeParams(std::vector<float>& out) const override {
        out.assign({offset.x, offset.y});
        for (Vector2 p : points) out.insert(out.end(), {p.x, p.y});
    }

private:
    mutable bool cutMade_ = false;
    mutable std::vector<Vector2> cutFor_;  // the points that `cut_` was made from
    mutable std::vector<std::vector<Vector2>> cut_;
};

}  // namespace engine
