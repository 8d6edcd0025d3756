/*
 * Describes the box as a single four-cornered polygon centred on the offset.
 */
#include "engine/Physics/BoxCollider2D.h"

#include <cmath>

#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider2D);

std::vector<Shape2D> BoxCollider2D::localShape() const {
    // Negative sizes count as positive, which keeps the corners counter-clockwise: size (-2, 4)
    // gives half sizes 1 and 2.
    float hx = std::abs(size.x) / 2, hy = std::abs(size.y) / 2;
    return {Shape2D::polygon({offset + Vector2{-hx, -hy}, offset + Vector2{hx, -hy}, offset + Vector2{hx, hy},
                              offset + Vector2{-hx, hy}})};
}

}  // namespace engine
