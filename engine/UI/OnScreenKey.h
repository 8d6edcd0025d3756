#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "engine/UI/PointerHandlers.h"

namespace engine {

class InputField;

// A key of an on-screen keypad (a button-like element): a click types `key` into the
// target field, or into the selected field when no target is set. The key names
// "Backspace" and "Return" delete and end the editing. Pressing a key leaves the field
// selected, so that it goes on taking the keys.
class OnScreenKey : public Component, public IPointerClickHandler, public ISelectionKeeper {
public:
    Ref<InputField> target;
    std::string key;

    static void reflect(Fields<OnScreenKey>& f);

    void press();
    void onPointerClick(PointerEventData& data) override;
};

}  // namespace engine
