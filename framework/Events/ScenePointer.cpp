#include "framework/Events/ScenePointer.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "framework/Common/OSKCam.h"

namespace OskUtils::Events::ScenePointer {

using Common::OSKCam;

engine::Vector3 screenPosition() {
    engine::Vector3 p = OSKCam::mousePosition();
    p.z = 0;
    return p;
}

engine::Camera* camera() {
    if (OSKCam* cam = OSKCam::Instance.get(); cam && cam->isActiveAndEnabled())
        if (engine::Camera* c = cam->attachedCamera.get(); c && c->isActiveAndEnabled()) return c;
    // Without the camera component: finding the main camera walks the whole scene, and a
    // tagged main camera stays the main one while it is on, so it is kept.
    static engine::Ref<engine::Camera> kept;
    if (engine::Camera* c = kept.get(); c && c->isActiveAndEnabled() && c->gameObject().tag() == "MainCamera") return c;
    kept = engine::Camera::main();
    return kept.get();
}

}  // namespace OskUtils::Events::ScenePointer
