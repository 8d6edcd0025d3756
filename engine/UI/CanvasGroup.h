#pragma once
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace engine {

class GameObject;

// Shows, hides and locks a whole branch of a canvas at once: its alpha multiplies into
// every graphic below it, `interactable` false locks every widget below it, and
// `blocksRaycasts` false lets the pointer through everything below it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void reflect(Fields<CanvasGroup>& f);
    bool wantsFrameCallbacks() const override { return false; }

    // The combined effect of the groups on an object and above it.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        // This object's groups on top of its parent's state.
        State under(const GameObject& object) const;
    };
    static State stateOf(const GameObject& object);
};

}  // namespace engine
