/*
 * A ray whose getPoint measures distance in multiples of direction's length.
 */
#pragma once
#include "engine/Core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
