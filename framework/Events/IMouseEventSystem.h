#pragma once
#include "framework/Events/MouseEventType.h"

namespace OskUtils::Events {

// How the pointer processor talks to the event components of an object.
class IMouseEventSystem {
public:
    virtual ~IMouseEventSystem() = default;
    // Set while the pointer is over the object (between ENTER and EXIT).
    virtual bool entered() const = 0;
    virtual void setEntered(bool value) = 0;
    // False once the component is being destroyed: the processor then drops it.
    virtual bool canProces() const = 0;
    virtual void dispatchMouse(MouseEventType type) = 0;
};

}  // namespace OskUtils::Events
