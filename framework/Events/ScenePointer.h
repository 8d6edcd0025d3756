#pragma once
#include <optional>

#include "engine/Core/Math.h"
#include "engine/Render/Ray.h"

namespace OskUtils::Events::ScenePointer {

// Where the pointer is, in screen pixels from the bottom-left corner.
engine::Vector3 screenPosition();
// The ray of the scene's main camera through a screen point; none without a camera.
std::optional<engine::Ray> rayThrough(engine::Vector3 screen);

}  // namespace OskUtils::Events::ScenePointer
