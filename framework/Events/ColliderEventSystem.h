/*
 * Turns the engine's contact callbacks into four events that other code can subscribe to, one each
 * for entering and leaving a trigger or a collision. Handlers receive this component first, so one
 * handler can serve several objects.
 */
#pragma once
#include <functional>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Physics/ContactReceiver2D.h"

namespace engine {
class Collider2D;
}

namespace OskUtils::Events {

// Declared ahead because the delegate type below names the class before its definition.
class ColliderEventSystem;

using ColliderDelegate = std::function<void(ColliderEventSystem& eventTarget, engine::Collider2D* other)>;

// Passes the 2D trigger and collision contacts of its object on to handlers.
class ColliderEventSystem : public engine::Component, public engine::ContactReceiver2D {
public:
    engine::Event<ColliderEventSystem&, engine::Collider2D*> TriggerEntered;
    engine::Event<ColliderEventSystem&, engine::Collider2D*> TriggerExited;
    engine::Event<ColliderEventSystem&, engine::Collider2D*> ColliderEntered;
    engine::Event<ColliderEventSystem&, engine::Collider2D*> ColliderExited;


    // The trigger callbacks receive a reference, so their handlers get a non-null pointer.
    void onTriggerEnter2D(engine::Collider2D& other) override { TriggerEntered.invoke(*this, &other); }
    void onTriggerExit2D(engine::Collider2D& other) override { TriggerExited.invoke(*this, &other); }
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onCollisionExit2D(const engine::Collision2D& collision) override;
};

}  // namespace OskUtils::Events
