/*
 * Builds a pointer sample from the engine's buttons or from a touch record, in one form, so the
 * reader of the sample need not tell them apart.
 */
#include "framework/Events/MouseState.h"

namespace OskUtils::Events {

using engine::Input::getMouseButton;
using engine::Input::getMouseButtonDown;
using engine::Input::getMouseButtonUp;
using engine::TouchPhase;

MouseState MouseState::CreateFromInput() {
    MouseState s;
    s.Button0Down = getMouseButtonDown(0);
    s.Button1Down = getMouseButtonDown(1);
    s.Button2Down = getMouseButtonDown(2);
    s.Button0Up = getMouseButtonUp(0);
    s.Button1Up = getMouseButtonUp(1);
    s.Button2Up = getMouseButtonUp(2);
    s.Button0Pressed = getMouseButton(0);
    s.Button1Pressed = getMouseButton(1);
    s.Button2Pressed = getMouseButton(2);
    s.Position = engine::Input::mousePosition();
    s.Position.z = 0;
    return s;
}

MouseState MouseState::CreateFromTouch(const engine::Touch& touch) {
    MouseState s;
    s.Button0Down = touch.phase == TouchPhase::Began;
    // A canceled touch counts as a release, so a press that is cut short still ends.
    s.Button0Up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // Began sets both Down and Pressed, and an ending touch sets Up alone. Buttons 1 and 2 keep
    // their false defaults.
    s.Button0Pressed = touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved ||
                       touch.phase == TouchPhase::Stationary;
    s.Position = {touch.position.x, touch.position.y, 0};
    s.IsTouch = true;
    return s;
}

}  // namespace OskUtils::Events
