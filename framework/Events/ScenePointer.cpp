#include "framework/Events/ScenePointer.h"

#include "engine/Input/Input.h"
#include "engine/Render/Camera.h"

namespace OskUtils::Events::ScenePointer {

engine::Vector3 screenPosition() {
    engine::Vector3 p = engine::Input::mousePosition();
    p.z = 0;
    return p;
}

std::optional<engine::Ray> rayThrough(engine::Vector3 screen) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    return camera->screenPointToRay(screen);
}

}  // namespace OskUtils::Events::ScenePointer
