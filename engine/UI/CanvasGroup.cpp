/*
 * Combines the groups from the top of the hierarchy down to an object into one alpha and two
 * switches. The static lookup recurses up to the root and applies each object's groups on the way
 * back, so parents take effect before children.
 */
#include "engine/UI/CanvasGroup.h"

#include "engine/Core/GameObject.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/Selectable.h"

namespace engine {

REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::reflect(Fields<CanvasGroup>& f) {
    f.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable_)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Widgets don't poll the switch, so each one below is told to apply its state.
    showWidgetStates();
}

void CanvasGroup::showWidgetStates() {
    for (Selectable* s : gameObject().getComponentsInChildren<Selectable>(true)) s->applyState();
}

CanvasGroup::State CanvasGroup::State::under(const GameObject& object) const { return under(object.getComponents<CanvasGroup>()); }

CanvasGroup::State CanvasGroup::State::under(const std::vector<CanvasGroup*>& groups) const {
    State s = *this;
    for (const CanvasGroup* g : groups) {
        if (!g->enabled()) continue;
        // Drops everything gathered so far, including earlier groups on this same object; this
        // group's own values still apply below.
        if (g->ignoreParentGroups) s = State{};
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable_;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

CanvasGroup::State CanvasGroup::stateOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    State above = parent ? stateOf(parent->gameObject()) : State{};
    return above.under(object);
}

}  // namespace engine
