#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/IMouseEventSystem.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Events/MouseEventType.h"

namespace OskUtils::Events {

// The event component of a reacting object. Its handlers receive the target T (the
// object itself, or a component of it) and the event; they run in the order added.
template <class T>
class GenericMouseEvent : public engine::Component, public IMouseEventSystem {
public:
    using MouseDelegate = std::function<void(T* target, MouseEventType type)>;
    static constexpr double DOUBLE_CLICK_DELAY = 0.5;

    engine::Event<T*, MouseEventType> MouseEvent;
    // A click soon after the last one goes out as DOUBLE_CLICK.
    bool hasDoubleClick = false;
    // Sees every event first; one it refuses reaches no handler (a grown-up gate holds
    // clicks back until a long press).
    std::function<bool(MouseEventType)> gate;

    template <class Self>
    static void reflect(engine::Fields<Self>& f) {
        f.field("hasDoubleClick", &GenericMouseEvent::hasDoubleClick);
    }

    void awake() override { onCreate(); }
    void onDestroy() override { _canProces = false; }

    bool entered() const override { return _entered; }
    void setEntered(bool value) override { _entered = value; }
    bool canProces() const override { return _canProces; }
    void setCanProces(bool value) { _canProces = value; }

    void RemoveAllListeners() { MouseEvent.clear(); }

    // What handlers receive; null when the object lacks it.
    T* target() {
        if (!actualTarget) resolveTarget();
        return actualTarget.get();
    }
    engine::Collider2D* collider() const { return spriteCollider.get(); }

    // Delivers one event; scripts may call it to simulate one.
    void dispatchMouse(MouseEventType type) override {
        if (!MouseEventProccessor::Instance().captureEvents() || !enabled()) return;
        if (type == MouseEventType::CLICK && hasDoubleClick) type = clickOrDouble();
        if (gate && !gate(type)) return;
        if (!MouseEvent.empty() && !gameObject().isDestroying()) MouseEvent.invoke(target(), type);
    }

protected:
    // Runs when the component is created: the scene gets its processor, the component
    // finds its collider and its target.
    virtual void onCreate() {
        MouseEventProccessor::Instance();
        spriteCollider = getComponent<engine::Collider2D>();
        if (!spriteCollider) engine::Console::logWarning("2D Collider not found(" + gameObject().name() + ")!", this);
        resolveTarget();
    }

private:
    void resolveTarget() {
        if constexpr (std::is_same_v<T, engine::GameObject>) actualTarget = &gameObject();
        else actualTarget = getComponent<T>();
    }

    MouseEventType clickOrDouble() {
        double now = engine::Time::time();
        if (!clickedOnce) {
            clickedOnce = true;
            lastClick = now;
            return MouseEventType::CLICK;
        }
        // Frame times are sums of steps: half a second of frames may come out a hair above 0.5.
        if (now - lastClick <= DOUBLE_CLICK_DELAY + 1e-6) return MouseEventType::DOUBLE_CLICK;
        lastClick = now;
        return MouseEventType::CLICK;
    }

    bool _entered = false;
    bool _canProces = true;
    engine::Ref<engine::Collider2D> spriteCollider;
    engine::Ref<T> actualTarget;
    double lastClick = 0;  // game time of the last CLICK while double clicks are on
    bool clickedOnce = false;
};

}  // namespace OskUtils::Events
