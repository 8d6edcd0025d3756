#pragma once
#include <cstdint>
#include <vector>

#include "engine/Input/Input.h"
#include "engine/Platform/Screen.h"

union SDL_Event;

namespace engine {

// Turns SDL's mouse, touch, keyboard and text events into the engine's input events:
// positions become drawing pixels from the bottom-left corner, SDL's finger ids become
// small numbers (the first finger down is 0), key codes become KeyCode.
class SdlEventTranslator {
public:
    // The window in event units (SDL's window coordinates) and in drawing pixels.
    void setWindowSize(int width, int height, int pixelWidth, int pixelHeight);
    // Nothing for events that are not input (window events, quit, ...).
    std::vector<InputEvent> translate(const SDL_Event& e);

    static KeyCode keyCode(int32_t sdlKey);
    size_t fingersDown() const;

private:
    Vector2 fromWindow(float x, float y) const;
    Vector2 fromTouch(float x, float y) const;
    int fingerFor(int64_t sdlFinger, bool create);

    int width_ = Screen::referenceWidth, height_ = Screen::referenceHeight;
    int pixelWidth_ = Screen::referenceWidth, pixelHeight_ = Screen::referenceHeight;
    std::vector<int64_t> fingers_;  // index: our finger id; -1 where free
};

}  // namespace engine
