/*
 * Turns a figure's state into what can be seen of it. Init and Complete first call showVariant,
 * which finds the sprite of the new face, and then SetState, whose showParts colours that sprite
 * and switches sleigh and outlines. Select and Deselect work as a pair through _targetRenderer.
 */
#include "games/ChildrenAndSleighs/Children.h"

#include "engine/Scene/ComponentRegistry.h"
#include "games/ChildrenAndSleighs/ChildVariant.h"
#include "games/ChildrenAndSleighs/PickFade.h"

REGISTER_COMPONENT(Children);

void Children::Init(int variant, ChildState state, engine::Vector3 position) {
    transform().setPosition(position);
    showVariant(variant, ChildVariant::idleFace);
    SetState(state);
}

void Children::showVariant(int variant, int face) {
    // The new face takes over the old one's colour, so a change of variant alone does not make a
    // transparent child appear.
    engine::Color color = _spriteRenderer ? _spriteRenderer->color : engine::Color::white();
    _spriteRenderer = ChildVariant::show(*this, variant, face);
    _childSequence = ChildVariant::faces(*this);
    if (_spriteRenderer) _spriteRenderer->color = color;
}

void Children::SetState(ChildState state) {
    _state = state;
    showParts();
}

void Children::showParts() {
    bool childThere = _state != ChildState::INACTIVED_CHILD_WITH_SLEIGH;
    bool sleighThere = _state != ChildState::ACTIVED_CHILD_WITHOUT_SLEIGH;
    // An empty sleigh keeps its child's sprite, fully transparent.
    if (_spriteRenderer) _spriteRenderer->color = childThere ? engine::Color::white() : engine::Color::clear();
    if (sleigh) sleigh->setActive(sleighThere);
    if (missingChild) missingChild->setActive(!childThere);
    if (missingSleigh) missingSleigh->setActive(!sleighThere);
}

void Children::Select() {
    if (IsComplete()) return;
    engine::SpriteRenderer* target = _state == ChildState::ACTIVED_CHILD_WITHOUT_SLEIGH
                                         ? _spriteRenderer.get()
                                         : (sleigh ? sleigh->getComponent<engine::SpriteRenderer>() : nullptr);
    // The faded sprite is remembered, so Deselect restores that very one even if state or face has
    // changed since.
    _targetRenderer = target;
    if (target) PickFade::pick(*target);
}

void Children::Deselect() {
    if (engine::SpriteRenderer* target = _targetRenderer.get()) PickFade::unpick(*target);
    _targetRenderer = nullptr;
}

void Children::Complete(std::optional<int> variant) {
    // The pick is undone while the old face is still shown, before showVariant copies its colour
    // and moves on.
    Deselect();
    // Without a row child, as when a sleigh was brought, the figure keeps its own variant.
    showVariant(variant.value_or(Variant()), ChildVariant::happyFace);
    SetState(ChildState::ACTIVED_CHILD_WITH_SLEIGH);
}
