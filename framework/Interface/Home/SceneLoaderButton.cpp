/*
 * Passes a click on its object to load(), which asks the navigator for the scene and returns its
 * answer.
 */
#include "framework/Interface/Home/SceneLoaderButton.h"

#include "engine/Scene/ComponentRegistry.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Navigation/Navigator.h"

namespace OskUtils::Interface {

using OskUtils::Events::MouseEventType;

void SceneLoaderButton::start() {
    gameObject().getOrAddComponent<OskUtils::Events::MouseEventSystem>().MouseEvent.add(
        *this, [this](engine::GameObject*, MouseEventType type) {
            if (type == MouseEventType::CLICK) load();
        });
}

bool SceneLoaderButton::load() {
    // With sceneToLoad empty, an object named "cap3" asks for the scene "cap3".
    return Navigation::Navigator::getInstance().LoadLevel(sceneToLoad.empty() ? gameObject().name() : sceneToLoad);
}

REGISTER_COMPONENT(SceneLoaderButton);

}  // namespace OskUtils::Interface
