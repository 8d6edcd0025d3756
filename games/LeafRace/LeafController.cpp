/*
 * Finds a marked leaf's trampoline by child order, so that object has to stay the first child.
 */
#include "games/LeafRace/LeafController.h"

#include "engine/Core/Transform.h"
#include "engine/Scene/ComponentRegistry.h"

REGISTER_COMPONENT(LeafController);

engine::GameObject* LeafController::trampoline() const {
    if (!isTrampoline() || transform().childCount() == 0) return nullptr;
    return &transform().getChild(0)->gameObject();
}
