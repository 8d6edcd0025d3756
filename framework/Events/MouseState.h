#pragma once
#include "engine/Core/Math.h"
#include "engine/Input/Input.h"

namespace OskUtils::Events {

// One sample of the pointer: the three buttons released, pressed and held in this
// frame, and where the pointer is in screen pixels (z = 0).
struct MouseState {
    bool Button0Up = false, Button1Up = false, Button2Up = false;
    bool Button0Down = false, Button1Down = false, Button2Down = false;
    bool Button0Pressed = false, Button1Pressed = false, Button2Pressed = false;
    engine::Vector3 Position;
    bool IsTouch = false;

    // From the engine's mouse buttons and pointer (a touch device reports its first
    // touch as button 0).
    static MouseState CreateFromInput();
    // From one touch record: it drives button 0 alone.
    static MouseState CreateFromTouch(const engine::Touch& touch);
};

}  // namespace OskUtils::Events
