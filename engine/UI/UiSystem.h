#pragma once
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/Subsystem.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/UiRaycaster.h"

namespace engine {

class Canvas;
class GameObject;
class InputSystem;
class World;

// The UI's side of the input: once a frame, right after the input is sampled and before
// any update, it finds the UI under the primary pointer and sends the pointer events
// (enter, exit, down, up, click, drag) and keeps the selected object. So by the time
// the world's own pointer handling runs, it can ask whether the pointer is over UI and
// leave those frames to the UI.
// The primary pointer is the first touch when there is one, else the mouse with its
// left button; hover follows the mouse while it is over the window.
class UiSystem : public Subsystem {
public:
    // The world's UI system, made on first use (by the first canvas).
    static UiSystem& of(World& world);
    static UiSystem* find(const World& world);
    // The current world's, if it has one.
    static UiSystem* current();

    void sampleInput() override;
    // The UI answers input: it has nothing of its own to do between events.
    double idleFor() const override;

    // Whether the pointer is over a UI element in this frame, and which.
    bool pointerOverUi() const { return !hits_.empty(); }
    GameObject* objectUnderPointer() const;
    // Every UI element under the pointer, topmost first.
    const std::vector<UiHit>& hitsUnderPointer() const { return hits_; }
    // The same questions for the current world; false and null without a UI.
    static bool isPointerOverUi();
    static GameObject* uiObjectUnderPointer();

    // The widget that has the focus: the last one pressed (a slider being dragged, an
    // input field being typed into); null when none is.
    GameObject* selectedObject() const { return selected_.get(); }
    void setSelectedObject(GameObject* object);
    static GameObject* currentSelectedObject();

    // The enabled canvases of the world (they sign in and out themselves).
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    std::vector<Canvas*> canvases() const;

    const PointerEventData& pointer() const { return data_; }
    // The objects the pointer is inside, the element first, then its parents.
    std::vector<GameObject*> hovered() const;

private:
    struct Sample {
        bool present = false, down = false, held = false, up = false, isTouch = false;
        Vector2 position;
        int id = -1;
    };
    Sample samplePointer(const InputSystem& input) const;
    void updateHover(GameObject* hit);
    void press(GameObject* hit);
    void drag();
    void release();

    PointerEventData data_;
    std::vector<UiHit> hits_;
    std::vector<Ref<GameObject>> hovered_;
    std::vector<Ref<Canvas>> canvases_;
    Ref<GameObject> selected_;
    bool pressing_ = false;
    bool wasPresent_ = false;
    bool changingSelection_ = false;
};

}  // namespace engine
