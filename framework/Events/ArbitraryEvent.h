#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

namespace engine {
class GameObject;
}

namespace OskUtils::Events {

// A bare completion event that others raise when they are done (a tween's completion
// callback, an animation event calling "dispatchEvent").
class ArbitraryEvent : public engine::Component {
public:
    engine::Event<engine::GameObject&> Done;

    void dispatchEvent();
};

}  // namespace OskUtils::Events
