#pragma once
#include "engine/Physics/Collider2D.h"

namespace engine {

// The radius grows with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    static void reflect(Fields<CircleCollider2D>& f) { f.base<Collider2D>().field("radius", &CircleCollider2D::radius); }

    std::vector<Shape2D> localShape() const override;
    void shapeParams(std::vector<float>& out) const override { out.assign({radius, offset.x, offset.y}); }
};

}  // namespace engine
