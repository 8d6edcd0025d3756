#pragma once
#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace engine {

// A widget that raises `onClick` when it is pressed and released over it while it is
// interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    static void reflect(Fields<Button>& f) { f.base<Selectable>(); }

    // What a click does; scripts may call it to press the button themselves.
    void press();
    void onPointerClick(PointerEventData& data) override;
};

}  // namespace engine
