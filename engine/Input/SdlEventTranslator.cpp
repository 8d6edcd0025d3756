/*
 * Turns one SDL event into at most one engine input event. translate switches on the event type,
 * converts position, button, finger or key with the helpers, and returns an empty list for
 * whatever has no counterpart. Two things last between calls: the window sizes, which have to be
 * current before positions are converted, and the table of finger slots. A finger's events have to
 * come in order, since its touch down claims a slot, its moves look the slot up and its release
 * frees it.
 */
#include "engine/Input/SdlEventTranslator.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {
// Takes the place of an SDL finger id once that finger has lifted. The slot itself stays in the
// list, so the fingers after it keep their numbers.
constexpr int64_t freeSlot = -1;

// SDL counts middle before right, and the engine the other way round, so the numbers can't just be
// shifted. Other buttons give -1 and are dropped, as InputSystem holds state for three.
int buttonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}
}  // namespace

// At least 1 each, because fromWindow divides by the width and height; a size of 0 would give
// infinite or undefined positions.
void SdlEventTranslator::setWindowSize(int w, int h, int pw, int ph) {
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    pixelWidth_ = std::max(1, pw);
    pixelHeight_ = std::max(1, ph);
}

// Scales event units to drawing pixels and flips y. In a window of 800 by 600 units with 1600 by
// 1200 pixels, (100, 50) becomes (200, 1100).
Vector2 SdlEventTranslator::fromWindow(float x, float y) const {
    float sx = float(pixelWidth_) / float(width_), sy = float(pixelHeight_) / float(height_);
    return {x * sx, float(pixelHeight_) - y * sy};
}

// SDL gives touch positions as fractions of the window, so they scale by the pixel size alone: at
// 1600 by 1200 pixels, (0.25, 0.25) becomes (400, 900).
Vector2 SdlEventTranslator::fromTouch(float x, float y) const {
    return {x * float(pixelWidth_), float(pixelHeight_) - y * float(pixelHeight_)};
}

// A finger already in the table keeps its number, even on a second touch down. A new one takes the
// lowest free slot before the list grows: with 0 and 1 down, lifting 0 makes the next finger 0
// again. Without create, an unknown finger gives -1.
int SdlEventTranslator::fingerFor(int64_t sdlFinger, bool create) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == sdlFinger) return int(i);
    if (!create) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == freeSlot) {
            fingers_[i] = sdlFinger;
            return int(i);
        }
    fingers_.push_back(sdlFinger);
    return int(fingers_.size() - 1);
}

// Counts the taken slots; the list's size would include fingers that have lifted.
size_t SdlEventTranslator::fingersDown() const {
    return size_t(std::count_if(fingers_.begin(), fingers_.end(), [](int64_t f) { return f != freeSlot; }));
}

KeyCode SdlEventTranslator::keyCode(int32_t k) {
    // The plain cast needs KeyCode to use SDL's numbers for letters and digits, which are the
    // ASCII codes, lowercase for letters.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return KeyCode(k);
    // Starts at 1 because SDL places keypad 0 after keypad 9; the switch below handles it.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCode(int(KeyCode::Keypad1) + (k - SDLK_KP_1));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: return KeyCode::None;
    }
}

std::vector<InputEvent> SdlEventTranslator::translate(const SDL_Event& e) {
    using K = InputEvent::Kind;
    std::vector<InputEvent> out;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger, counted as a touch
            out.push_back({K::MouseMove, fromWindow(float(e.motion.x), float(e.motion.y))});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events. InputSystem makes button 0 from the first
            // touch itself, so letting these through would count the press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = buttonIndex(e.button.button);
            if (b < 0) break;
            out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp,
                           fromWindow(float(e.button.x), float(e.button.y)), b});
            break;
        }
        case SDL_FINGERDOWN: {
            int f = fingerFor(e.tfinger.fingerId, true);
            out.push_back({K::TouchDown, fromTouch(e.tfinger.x, e.tfinger.y), f});
            break;
        }
        case SDL_FINGERMOTION: {
            int f = fingerFor(e.tfinger.fingerId, false);
            // A move of a finger whose touch down wasn't seen, or that has already lifted, is
            // dropped rather than given a new slot.
            if (f >= 0) out.push_back({K::TouchMove, fromTouch(e.tfinger.x, e.tfinger.y), f});
            break;
        }
        case SDL_FINGERUP: {
            int f = fingerFor(e.tfinger.fingerId, false);
            if (f < 0) break;
            // f is still this finger's number for the event below, so its release matches its
            // touch down. From here on the next finger may take the slot.
            fingers_[size_t(f)] = freeSlot;
            out.push_back({K::TouchUp, fromTouch(e.tfinger.x, e.tfinger.y), f});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;  // held keys stay held; repeats are not new presses
            KeyCode k = keyCode(e.key.keysym.sym);
            if (k == KeyCode::None) break;
            out.push_back({e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, {}, 0, k});
            break;
        }
        // Typed text comes apart from key presses: one keystroke can give both a KeyDown and a
        // Text event.
        case SDL_TEXTINPUT: out.push_back({K::Text, {}, 0, KeyCode::None, e.text.text}); break;
        case SDL_WINDOWEVENT:
            // The one kind of window event passed on. A resize gives nothing here and has to reach
            // setWindowSize by another way.
            if (e.window.event == SDL_WINDOWEVENT_ENTER) out.push_back({K::MouseEnter, {}});
            else if (e.window.event == SDL_WINDOWEVENT_LEAVE) out.push_back({K::MouseLeave, {}});
            break;
        default: break;
    }
    return out;
}

}  // namespace engine
