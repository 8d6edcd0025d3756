#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Input/Input.h"
#include "engine/Physics/RaycastHit2D.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/IMouseEventSystem.h"
#include "framework/Events/MouseEventFilterDelegate.h"
#include "framework/Events/MouseEventType.h"

namespace engine {
class Camera;
class GameObject;
class Renderer;
}

namespace OskUtils::Events {

// The scene's one pointer processor: once a frame, while a pointer is present, it picks
// the topmost reacting object under the pointer and hands it typed events (down, up,
// click, held, enter, over, exit). The UI comes first: where the pointer is over a UI
// element the world is not picked. It dies with its scene, so every scene starts with
// events on, hover and hold off and no filter.
class MouseEventProccessor : public engine::Component {
public:
    static constexpr const char* objectName = "MOUSE_EVENT_PROCCESSOR";

    // Enables PRESSED, ENTER, OVER and EXIT.
    bool captureMouseMouveEvents = false;

    static void reflect(engine::Fields<MouseEventProccessor>& f) {
        f.field("captureMouseMouveEvents", &MouseEventProccessor::captureMouseMouveEvents);
    }

    // The current processor, made in the current scene when there is none.
    static MouseEventProccessor& Instance();
    static MouseEventProccessor& createInstance();
    // The current processor, or null; never makes one.
    static MouseEventProccessor* existingInstance();

    // The switch for all pointer events; modal screens turn it off while they are open.
    bool captureEvents() const { return _captureEvents; }
    void setCaptureEvents(bool value);
    // Vetoes events per receiving component; an empty filter removes it.
    void setMouseEventFilter(MouseEventFilterDelegate filter);

    // The event component the pointer is over, as hover tracking remembers it.
    IMouseEventSystem* lastHit() const { return lastHit_.get(); }

    void awake() override;
    void update() override;
    // Its picks change only with input (which keeps the input busy) or with what lies
    // under the pointer (which moves only while something else keeps the frames going).
    bool isIdle() const override { return true; }
    void onDestroy() override;

    // One frame's pointer processing at a screen position; with a touch record the sample
    // is built from it instead of the engine's buttons.
    void CheckPosition(engine::Vector3 position, const engine::Touch* touch = nullptr);

    // The topmost pick under a screen point; an empty hit when nothing is there.
    engine::RaycastHit2D getHit(engine::Vector3 screenPosition);
    // Render order of two hits: negative when a is below b.
    static int compareRenderOrder(const engine::RaycastHit2D& a, const engine::RaycastHit2D& b);
    // -1 for "Default", else the first run of digits in the name.
    static int sortingLayerNumber(const std::string& sortingLayerName);
    static bool checkHit(const engine::RaycastHit2D& hit);

    // Hands an event to every event component of the object, filter applied.
    void dispatchMouse(engine::GameObject& target, MouseEventType type);

private:
    // What the render order of one hit depends on, looked up once per pick.
    struct HitKey {
        bool collider = false;
        bool events = false;
        const engine::Renderer* renderer = nullptr;
        float z = 0;
    };
    static HitKey keyOf(const engine::RaycastHit2D& hit);
    static int compareKeys(const HitKey& a, const HitKey& b);
    engine::Camera* pickingCamera();

    void trackHover(engine::Vector3 position);
    void forgetLastHitWithExit();
    bool pointerOverUi(engine::Vector3 position) const;

    static engine::Ref<MouseEventProccessor> _instance;
    bool _captureEvents = true;
    MouseEventFilterDelegate _MouseEventFilter;
    engine::Ref<IMouseEventSystem> lastHit_;
    engine::Ref<engine::Camera> frameCamera_;  // the camera of the frame being processed
    bool reportedNoCamera_ = false;
};

}  // namespace OskUtils::Events
