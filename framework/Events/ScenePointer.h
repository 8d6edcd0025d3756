#pragma once
#include "engine/Core/Math.h"

namespace engine {
class Camera;
}

namespace OskUtils::Events::ScenePointer {

// Where the pointer is, in screen pixels from the bottom-left corner.
engine::Vector3 screenPosition();
// The camera that sees the scene's pointer: the main camera component's, else the
// engine's main camera; null when the scene has none.
engine::Camera* camera();

}  // namespace OskUtils::Events::ScenePointer
