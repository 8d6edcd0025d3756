#pragma once
#include <functional>

namespace engine {
class Component;
}

namespace OskUtils::Events {

// Whether an event component (null when it is not an engine component) may hear an event.
using MouseEventFilterDelegate = std::function<bool(engine::Component* target)>;

}  // namespace OskUtils::Events
