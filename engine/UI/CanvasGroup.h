#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace engine {

class GameObject;

// Shows, hides and locks a whole branch of a canvas at once: its alpha multiplies into
// every graphic below it, `interactable` false locks every widget below it, and
// `blocksRaycasts` false lets the pointer through everything below it.
// The alpha and the raycast switch are read as the canvas draws and is hit; the
// interactable switch goes through its setter, which shows the widgets' new state.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void reflect(Fields<CanvasGroup>& f);
    void onEnable() override { showWidgetStates(); }
    void onDisable() override { showWidgetStates(); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);

    // The combined effect of the groups on an object and above it.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        // This object's groups on top of its parent's state.
        State under(const GameObject& object) const;
        State under(const std::vector<CanvasGroup*>& groups) const;
    };
    static State stateOf(const GameObject& object);

private:
    void showWidgetStates();
    bool interactable_ = true;
};

}  // namespace engine
