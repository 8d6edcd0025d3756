#include "engine/UI/CanvasGroup.h"

#include "engine/Core/GameObject.h"
#include "engine/Scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::reflect(Fields<CanvasGroup>& f) {
    f.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CanvasGroup::State CanvasGroup::State::under(const GameObject& object) const {
    State s = *this;
    for (const CanvasGroup* g : object.getComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) s = State{};
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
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
