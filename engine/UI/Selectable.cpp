/*
 * Keeps the interaction state of a widget and shows it as a tint on its target graphic. Pointer
 * and selection events change a flag or the UiSystem's selection and then call applyState(), which
 * works out the state afresh and sets the matching colour. The selection lives in the UiSystem,
 * not here, so select() and isSelected() go through it and do nothing or answer false when there
 * is none.
 */
#include "engine/UI/Selectable.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiSystem.h"

namespace engine {

void ColorBlock::reflect(Fields<ColorBlock>& f) {
    f.field("normalColor", &ColorBlock::normalColor)
        .field("highlightedColor", &ColorBlock::highlightedColor)
        .field("pressedColor", &ColorBlock::pressedColor)
        .field("selectedColor", &ColorBlock::selectedColor)
        .field("disabledColor", &ColorBlock::disabledColor);
}

Color ColorBlock::forState(SelectionState s) const {
    switch (s) {
        case SelectionState::Highlighted: return highlightedColor;
        case SelectionState::Pressed: return pressedColor;
        case SelectionState::Selected: return selectedColor;
        case SelectionState::Disabled: return disabledColor;
        case SelectionState::Normal: break;
    }
    return normalColor;
}

void Selectable::reflect(Fields<Selectable>& f) {
    f.field("interactable", &Selectable::interactable_)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("colors", &Selectable::colors);
}

void Selectable::awake() {
    gameObject().getOrAddComponent<RectTransform>();
    // A graphic set beforehand is kept; otherwise the one on this object is used, and with neither
    // the tint is skipped.
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

void Selectable::onEnable() { applyState(); }

void Selectable::onDisable() {
    // Forgotten here so that a widget enabled again does not start out hovered or pressed.
    pointerInside_ = pointerDown_ = false;
    // The selection is cleared only if this widget holds it, so another widget's selection
    // survives.
    if (isSelected())
        if (UiSystem* ui = UiSystem::current()) ui->setSelectedObject(nullptr);
    applyState();
}

RectTransform& Selectable::rectTransform() const { return gameObject().getOrAddComponent<RectTransform>(); }

void Selectable::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // A widget switched off gives up the selection; switching it on again does not bring it back.
    if (!on && isSelected())
        if (UiSystem* ui = UiSystem::current()) ui->setSelectedObject(nullptr);
    applyState();
}

bool Selectable::isInteractable() const {
    // Worked out on each call, since groups and parents can change without this widget's own
    // switch moving.
    return interactable_ && isActiveAndEnabled() && CanvasGroup::stateOf(gameObject()).interactable;
}

bool Selectable::isSelected() const {
    UiSystem* ui = UiSystem::current();
    return ui && ui->selectedObject() == &gameObject();
}

SelectionState Selectable::currentState() const {
    // The order sets the priority. A widget pressed and then left with the button held turns from
    // Pressed to Selected, and back to Pressed when the pointer returns; hovering shows only when
    // it is not selected.
    if (!isInteractable()) return SelectionState::Disabled;
    if (isPressed()) return SelectionState::Pressed;
    if (isSelected()) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::applyState() {
    if (Graphic* g = targetGraphic.get()) g->setStateTint(colors.forState(currentState()));
}

void Selectable::select() {
    if (UiSystem* ui = UiSystem::current()) ui->setSelectedObject(&gameObject());
}

void Selectable::onPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    applyState();
}

void Selectable::onPointerExit(PointerEventData&) {
    pointerInside_ = false;
    applyState();
}

void Selectable::onPointerDown(PointerEventData&) {
    // A disabled widget does not take the selection, but the press is still recorded; the Disabled
    // tint hides it.
    if (isInteractable()) select();
    pointerDown_ = true;
    applyState();
}

void Selectable::onPointerUp(PointerEventData&) {
    pointerDown_ = false;
    applyState();
}

void Selectable::onSelect() { applyState(); }
void Selectable::onDeselect() { applyState(); }

}  // namespace engine
