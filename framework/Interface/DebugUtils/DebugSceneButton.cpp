#include "framework/Interface/DebugUtils/DebugSceneButton.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "framework/Interface/DebugUtils/DebugBuildGameEndState.h"

namespace OskUtils::Interface::DebugUtils {

void DebugSceneButton::awake() {
    showName();
    auto* button = getComponent<engine::Button>();
    if (!button) {
        engine::Console::logError(gameObject().name() + ": DebugSceneButton needs a Button on its object", this);
        return;
    }
    button->onClick.add(*this, [this] { doClick(); });
}

void DebugSceneButton::showName() {
    engine::Transform& self = transform();
    engine::Text* label = self.childCount() > 0 ? self.getChild(0)->gameObject().getComponent<engine::Text>() : nullptr;
    if (!label) {
        engine::Console::logError(gameObject().name() + ": DebugSceneButton needs a Text on its first child", this);
        return;
    }
    label->text = gameObject().name();
}

void DebugSceneButton::doClick() {
    DebugBuildGameEndState::lastState = DebugBuildGameEndState::NO_RESULT;
    // A copy: loading outside a frame destroys this object, and its name with it.
    std::string scene = gameObject().name();
    // Straight to the scene: debug jumps skip the navigator and its loading screen.
    engine::SceneManager::instance().loadScene(scene);
}

REGISTER_COMPONENT(DebugSceneButton);

}  // namespace OskUtils::Interface::DebugUtils
