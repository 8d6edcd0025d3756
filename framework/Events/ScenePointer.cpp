#include "framework/Events/ScenePointer.h"

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Render/Camera.h"

namespace OskUtils::Events::ScenePointer {

engine::Vector3 screenPosition() {
    engine::Vector3 p = engine::Input::mousePosition();
    p.z = 0;
    return p;
}

engine::Camera* camera() {
    // Finding the main camera walks the whole scene; a tagged main camera stays the main
    // one while it is on, so it is kept.
    static engine::Ref<engine::Camera> kept;
    if (engine::Camera* c = kept.get(); c && c->isActiveAndEnabled() && c->gameObject().tag() == "MainCamera") return c;
    kept = engine::Camera::main();
    return kept.get();
}

}  // namespace OskUtils::Events::ScenePointer
