#include "engine/Input/Input.h"

#include <algorithm>

#include "engine/Core/World.h"

namespace engine {

InputSystem* InputSystem::instance() { return World::exists() ? World::current().subsystem<InputSystem>() : nullptr; }

Touch* InputSystem::touch(int finger) {
    for (auto& t : touches_)
        if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void InputSystem::sampleInput() {
    for (int b = 0; b < 3; ++b) down_[b] = up_[b] = false;
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
    // Touches that ended last frame are gone; the rest stand still unless they move.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    auto events = std::move(queue_);
    queue_.clear();
    for (auto& e : events) apply(e);
}

void InputSystem::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    int b = std::clamp(e.button, 0, 2);
    switch (e.kind) {
        case K::MouseMove:
            mouse_ = e.position;
            mouseInside_ = true;
            break;
        case K::MouseEnter: mouseInside_ = true; break;
        case K::MouseLeave: mouseInside_ = false; break;
        case K::MouseDown:
            mouse_ = e.position;
            mouseInside_ = true;
            down_[b] = held_[b] = true;
            break;
        case K::MouseUp:
            mouse_ = e.position;
            up_[b] = true;
            held_[b] = false;
            break;
        case K::TouchDown: {
            touchesSeen_ = true;
            if (Touch* t = touch(e.button)) {
                t->position = e.position;
                break;
            }
            touches_.push_back({e.button, e.position, {}, TouchPhase::Began, 1});
            break;
        }
        case K::TouchMove:
            if (Touch* t = touch(e.button)) {
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            break;
        case K::TouchUp:
        case K::TouchCancel:
            if (Touch* t = touch(e.button)) {
                t->position = e.position;
                t->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            break;
        case K::KeyDown:
            if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
            keysHeld_.insert(e.key);
            break;
        case K::KeyUp:
            keysUp_.insert(e.key);
            keysHeld_.erase(e.key);
            break;
        case K::Text: text_ += e.text; break;
    }
}

namespace Input {
static const InputSystem* sys() { return InputSystem::instance(); }
bool getMouseButtonDown(int b) { return sys() && sys()->mouseDown(b); }
bool getMouseButton(int b) { return sys() && sys()->mouseHeld(b); }
bool getMouseButtonUp(int b) { return sys() && sys()->mouseUp(b); }
Vector3 mousePosition() { return sys() ? Vector3(sys()->mousePosition()) : Vector3{}; }
bool mousePresent() { return sys() && sys()->mouseOverWindow(); }
int touchCount() { return sys() ? int(sys()->touches().size()) : 0; }
Touch getTouch(int i) { return sys() ? sys()->touches().at(size_t(i)) : Touch{}; }
bool touchSupported() { return sys() && sys()->touchesSeen(); }
bool getKeyDown(KeyCode k) { return sys() && sys()->keyDown(k); }
bool getKey(KeyCode k) { return sys() && sys()->keyHeld(k); }
bool getKeyUp(KeyCode k) { return sys() && sys()->keyUp(k); }
bool anyKeyDown() { return sys() && sys()->anyKeyDown(); }
std::string inputString() { return sys() ? sys()->inputString() : std::string(); }
}  // namespace Input

}  // namespace engine
