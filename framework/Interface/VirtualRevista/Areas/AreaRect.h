#pragma once
#include "engine/Core/Math.h"

namespace OskUtils::Interface::VirtualRevista {

// A page area's rectangle: lower-left corner and size in world units of the page scene.
// `position` is carried along from the authoring tool; the loader does not use it.
class AreaRect {
public:
    AreaRect(float x, float y, float width, float height, engine::Vector3 position)
        : x(x), y(y), width(width), height(height), position(position) {}

    float x, y, width, height;
    engine::Vector3 position;
};

}  // namespace OskUtils::Interface::VirtualRevista
