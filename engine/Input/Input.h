#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Core/Subsystem.h"
#include "engine/Input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin at the bottom left
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// One raw input happening, from a device or injected by a test or a script.
struct InputEvent {
    enum class Kind { MouseMove, MouseDown, MouseUp, MouseEnter, MouseLeave, TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Text, Quit };
    Kind kind;
    Vector2 position;  // screen pixels, origin at the bottom left
    int button = 0;    // mouse button, or finger id for touches
    KeyCode key = KeyCode::None;
    std::string text = {};
};

// Collects raw events during a frame and turns them into the per-frame input state at
// the start of the next one. The first touch also acts as mouse button 0 at its
// position, as touch devices report it.
class InputSystem : public Subsystem {
public:
    static InputSystem* instance();  // the current world's, if it has one

    // For the next frame.
    void push(InputEvent e) { queue_.push_back(std::move(e)); }
    // For the frame with that number (World clock frame count), or the first frame whose
    // time has reached `time` (then `framesLater` frames after it).
    void pushAtFrame(uint64_t frame, InputEvent e);
    void pushAtTime(double time, InputEvent e, int framesLater = 0);
    size_t scheduledCount() const { return scheduled_.size(); }

    void sampleInput() override;
    // Busy while a button, key or finger is down or input is queued; input that comes
    // while the loop sleeps wakes it.
    double idleFor() const override;

    bool mouseDown(int b) const { return b >= 0 && b < 3 && down_[b]; }
    bool mouseHeld(int b) const { return b >= 0 && b < 3 && held_[b]; }
    bool mouseUp(int b) const { return b >= 0 && b < 3 && up_[b]; }
    Vector2 mousePosition() const { return mouse_; }
    bool mouseOverWindow() const { return mouseInside_; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool keyDown(KeyCode k) const { return keysDown_.count(k) > 0; }
    bool keyHeld(KeyCode k) const { return keysHeld_.count(k) > 0; }
    bool keyUp(KeyCode k) const { return keysUp_.count(k) > 0; }
    bool anyKeyDown() const { return !keysDown_.empty() || down_[0] || down_[1] || down_[2]; }
    const std::string& inputString() const { return text_; }
    bool touchesSeen() const { return touchesSeen_; }

    // A pointer is present: a touch is on the screen, or (on a desktop) the mouse is over
    // the window or its primary button is in use. Pointer processing samples only then.
    bool pointerPresent() const;
    // The primary pointer as touch 0: the first touch, or the desktop mouse (Began on
    // button 0 down, Ended on its release, Moved or Stationary otherwise).
    Touch pointer() const;

private:
    struct Scheduled {
        bool byTime;
        uint64_t frame;
        double time;
        int framesLater;
        InputEvent event;
    };
    void takeScheduled();
    void apply(const InputEvent& e);
    Touch* touch(int finger);
    bool isPrimary(const Touch& t) const { return !touches_.empty() && &touches_.front() == &t; }

    std::vector<InputEvent> queue_;
    std::vector<Scheduled> scheduled_;
    bool down_[3] = {}, held_[3] = {}, up_[3] = {};
    Vector2 mouse_, mouseLast_;
    bool mouseInside_ = false;
    std::vector<Touch> touches_;
    std::set<KeyCode> keysDown_, keysHeld_, keysUp_;
    std::string text_;
    bool touchesSeen_ = false;
};

// The current frame's input.
namespace Input {
bool getMouseButtonDown(int button);
bool getMouseButton(int button);
bool getMouseButtonUp(int button);
Vector3 mousePosition();
bool mousePresent();
int touchCount();
Touch getTouch(int index);
bool touchSupported();
bool getKeyDown(KeyCode key);
bool getKey(KeyCode key);
bool getKeyUp(KeyCode key);
bool anyKeyDown();
std::string inputString();
bool pointerPresent();
Touch getPointer();
}  // namespace Input

}  // namespace engine
