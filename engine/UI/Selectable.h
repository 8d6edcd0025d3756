#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "engine/UI/PointerHandlers.h"

namespace engine {

class Graphic;
class RectTransform;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// The tints of a widget's target graphic in each state.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void reflect(Fields<ColorBlock>& f);
    Color forState(SelectionState s) const;
};

// The base of the widgets a child can use: it can be switched off (`interactable`, or a
// canvas group above it), follows the pointer (hovered, pressed) and the selection, and
// tints its target graphic (its own graphic unless another is set) by its state.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    static void reflect(Fields<Selectable>& f);
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Its own switch, the groups above it and its being active and enabled.
    bool isInteractable() const;
    SelectionState currentState() const;
    bool isHovered() const { return pointerInside_; }
    bool isPressed() const { return pointerDown_ && pointerInside_; }

    // Makes it the selected object.
    void select();
    bool isSelected() const;

    RectTransform& rectTransform() const;

    void onPointerEnter(PointerEventData& data) override;
    void onPointerExit(PointerEventData& data) override;
    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onSelect() override;
    void onDeselect() override;

    // Tints the target graphic for the current state (after any change of it).
    void applyState();

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine
