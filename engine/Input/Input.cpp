/*
 * Turns queued input events into per-frame state that game code polls. Events wait in queue_, or
 * in scheduled_ until their frame or time comes; once a frame sampleInput clears the one-frame
 * flags and hands the waiting events to apply, which updates mouse, touches, keys and text. The
 * primary touch also drives the mouse state, and pointer() merges both into one view. The free
 * functions in Input read the current world's InputSystem and return empty values when there is
 * none.
 */
#include "engine/Input/Input.h"

#include <algorithm>
#include <limits>

#include "engine/Core/World.h"
#include "engine/Platform/Application.h"

namespace engine {

InputSystem* InputSystem::instance() { return World::exists() ? World::current().subsystem<InputSystem>() : nullptr; }

// A touch that ended this frame is still listed but does not match, so the same finger pressed
// again gets a new entry.
Touch* InputSystem::touch(int finger) {
    for (auto& t : touches_)
        if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void InputSystem::pushAtFrame(uint64_t frame, InputEvent e) { scheduled_.push_back({false, frame, 0, 0, std::move(e)}); }

void InputSystem::pushAtTime(double time, InputEvent e, int framesLater) {
    scheduled_.push_back({true, 0, time, framesLater, std::move(e)});
}

void InputSystem::takeScheduled() {
    if (scheduled_.empty() || !World::exists()) return;
    const Clock& clock = World::current().clock();
    uint64_t frame = clock.frameCount();
    double time = clock.time();
    std::vector<Scheduled> later;
    for (auto& s : scheduled_) {
        if (s.byTime && time + 1e-9 >= s.time) {
            // Due by time: what comes frames later is due by frame from now on.
            s.byTime = false;
            // Time 2.0 with framesLater 3, reached on frame 120, becomes frame 123. A negative
            // framesLater counts as 0, as the cast to unsigned would turn it into a huge frame.
            s.frame = frame + uint64_t(std::max(0, s.framesLater));
        }
        if (!s.byTime && s.frame <= frame) queue_.push_back(std::move(s.event));
        else later.push_back(std::move(s));
    }
    scheduled_ = std::move(later);
}

void InputSystem::sampleInput() {
    for (int b = 0; b < 3; ++b) down_[b] = up_[b] = false;
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
    // Taken before the events are applied, so mouse_ - mouseLast_ is this frame's movement.
    mouseLast_ = mouse_;
    // Touches that ended last frame are gone; the rest stand still unless they move.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Must come before the queue is taken, or events due now would wait one more frame.
    takeScheduled();
    auto events = std::move(queue_);
    queue_.clear();
    for (auto& e : events) apply(e);
}

double InputSystem::idleFor() const {
    // One-frame flags count as busy too, since it takes another sampleInput to clear them.
    bool busy = !queue_.empty() || !scheduled_.empty() || !touches_.empty() || !keysDown_.empty() || !keysHeld_.empty() ||
                !keysUp_.empty() || !text_.empty() || !(mouse_ == mouseLast_);
    for (int b = 0; b < 3; ++b) busy = busy || down_[b] || held_[b] || up_[b];
    return busy ? 0 : std::numeric_limits<double>::infinity();
}

void InputSystem::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    // Only for mouse buttons: 5 becomes 2, keeping the arrays of three in range. Touch events use
    // e.button unclamped, as the finger id.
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
            // down_ is left alone, so a click within one frame reports both down and up.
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
            if (isPrimary(touches_.back())) {
                mouse_ = e.position;
                down_[0] = held_[0] = true;
            }
            break;
        }
        case K::TouchMove:
            if (Touch* t = touch(e.button)) {
                // Adds up over the frame: moves from x 0 to 3 and then 5 give a delta of 5.
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
                // A touch that starts and moves in one frame still reports Began.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                if (isPrimary(*t)) mouse_ = e.position;
            }
            break;
        case K::TouchUp:
        case K::TouchCancel:
            if (Touch* t = touch(e.button)) {
                t->position = e.position;
                t->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                if (isPrimary(*t)) {
                    mouse_ = e.position;
                    up_[0] = true;
                    held_[0] = false;
                }
            }
            break;
        case K::KeyDown:
            // A repeated KeyDown for a held key does not count as a new press.
            if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
            keysHeld_.insert(e.key);
            break;
        case K::KeyUp:
            keysUp_.insert(e.key);
            keysHeld_.erase(e.key);
            break;
        case K::Text: text_ += e.text; break;
        case K::Quit: Application::quit(0); break;
    }
}

bool InputSystem::pointerPresent() const {
    if (!touches_.empty()) return true;
    if (Application::isMobilePlatform()) return false;
    // A button pressed inside keeps the pointer present while it is dragged out of the window.
    return mouseInside_ || down_[0] || held_[0] || up_[0];
}

Touch InputSystem::pointer() const {
    if (!touches_.empty()) {
        Touch t = touches_.front();
        t.fingerId = 0;
        return t;
    }
    Touch t;
    t.fingerId = 0;
    t.position = mouse_;
    t.deltaPosition = mouse_ - mouseLast_;
    // Began wins over Ended when a click falls within one frame.
    if (down_[0]) t.phase = TouchPhase::Began;
    else if (up_[0]) t.phase = TouchPhase::Ended;
    else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}

namespace Input {
static const InputSystem* sys() { return InputSystem::instance(); }
bool getMouseButtonDown(int b) { return sys() && sys()->mouseDown(b); }
bool getMouseButton(int b) { return sys() && sys()->mouseHeld(b); }
bool getMouseButtonUp(int b) { return sys() && sys()->mouseUp(b); }
Vector3 mousePosition() { return sys() ? Vector3(sys()->mousePosition()) : Vector3{}; }
bool mousePresent() { return sys() && sys()->mouseOverWindow(); }
int touchCount() { return sys() ? int(sys()->touches().size()) : 0; }
// An index outside touchCount() throws std::out_of_range, but without an InputSystem any index
// gives a default Touch.
Touch getTouch(int i) { return sys() ? sys()->touches().at(size_t(i)) : Touch{}; }
bool touchSupported() { return sys() && sys()->touchesSeen(); }
bool getKeyDown(KeyCode k) { return sys() && sys()->keyDown(k); }
bool getKey(KeyCode k) { return sys() && sys()->keyHeld(k); }
bool getKeyUp(KeyCode k) { return sys() && sys()->keyUp(k); }
bool anyKeyDown() { return sys() && sys()->anyKeyDown(); }
std::string inputString() { return sys() ? sys()->inputString() : std::string(); }
bool pointerPresent() { return sys() && sys()->pointerPresent(); }
Touch getPointer() { return sys() ? sys()->pointer() : Touch{}; }
}  // namespace Input

}  // namespace engine
