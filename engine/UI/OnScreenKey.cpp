/*
 * Forwards a click to an input field: the set target first, else the field on the selected object,
 * else nothing happens.
 */
#include "engine/UI/OnScreenKey.h"

#include "engine/Core/GameObject.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/InputField.h"
#include "engine/UI/UiSystem.h"

namespace engine {

REGISTER_COMPONENT(OnScreenKey);

void OnScreenKey::reflect(Fields<OnScreenKey>& f) { f.field("target", &OnScreenKey::target).field("key", &OnScreenKey::key); }

void OnScreenKey::press() {
    InputField* field = target.get();
    if (!field)
        if (GameObject* selected = UiSystem::currentSelectedObject()) field = selected->getComponent<InputField>();
    if (!field) return;
    // The two names match exactly, case included; other values, such as "7", are typed as they
    // stand.
    if (key == "Backspace") field->deleteBackward();
    else if (key == "Return") field->submit();
    else field->typeText(key);
}

void OnScreenKey::onPointerClick(PointerEventData&) { press(); }

}  // namespace engine
