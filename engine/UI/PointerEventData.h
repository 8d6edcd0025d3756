#pragma once
#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"

namespace engine {

// The primary pointer as the UI sees it in this frame: where it is and which elements it
// is over, pressing and dragging. Positions are screen pixels, origin at the bottom left.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where the current press began
    bool isTouch = false;
    int pointerId = -1;     // -1 for the mouse, else the finger

    Ref<GameObject> hit;           // the topmost UI element under the pointer
    Ref<GameObject> pointerPress;  // the element that took the current press
    Ref<GameObject> pointerDrag;   // the element that takes the current drag
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace engine
