/*
 * A box collider whose outline comes from its size and the inherited offset.
 */
#pragma once
#include "engine/Physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    static void reflect(Fields<BoxCollider2D>& f) { f.base<Collider2D>().field("size", &BoxCollider2D::size); }

    std::vector<Shape2D> localShape() const override;
    // Has to list every number localShape uses; a change in one left out would go unnoticed.
    void shapeParams(std::vector<float>& out) const override { out.assign({size.x, size.y, offset.x, offset.y}); }
};

}  // namespace engine
