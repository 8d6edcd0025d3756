#include "framework/Common/OSKCam.h"

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/Screen.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Common {

REGISTER_COMPONENT(OSKCam);

engine::Ref<OSKCam> OSKCam::Instance;

engine::Vector3 OSKCam::mousePosition() { return engine::Input::mousePosition(); }

engine::Vector3 OSKCam::mouseWorldPosition() const {
    engine::Vector3 p = mousePosition();
    if (!attachedCamera) return p;
    return attachedCamera->screenToWorldPoint({p.x, p.y, -attachedCamera->transform().position().z});
}

void OSKCam::updateAspect() { updateAspect(engine::Screen::width(), engine::Screen::height()); }

void OSKCam::updateAspect(int width, int height) {
    // A minimised window reports no size; the next check catches up.
    if (!attachedCamera || width <= 0 || height <= 0) return;
    attachedCamera->rect = engine::Camera::letterboxRect(float(width), float(height), targetaspect);
}

void OSKCam::awake() {
    attachedCamera = getComponent<engine::Camera>();
    if (!attachedCamera) engine::Console::logWarning("OSKCam needs a camera on " + gameObject().path(), this);
    Instance = this;
    updateAspect();
    startRoutine(followScreen());
}

engine::Routine OSKCam::followScreen() {
    // Window resizes and rotations are followed within a second, also while the game
    // is paused.
    while (true) {
        co_await engine::waitForSecondsRealtime(1);
        updateAspect();
    }
}

}  // namespace OskUtils::Common
