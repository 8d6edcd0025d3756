/*
 * Describes the circle as one piece at the offset, with a negative radius counted as positive.
 */
#include "engine/Physics/CircleCollider2D.h"

#include <cmath>

#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(CircleCollider2D);

std::vector<Shape2D> CircleCollider2D::localShape() const { return {Shape2D::circle(offset, std::abs(radius))}; }

}  // namespace engine
