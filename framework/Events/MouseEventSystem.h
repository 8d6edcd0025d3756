#pragma once
#include "engine/Core/GameObject.h"
#include "framework/Events/GenericMouseEvent.h"

namespace OskUtils::Events {

// Pointer events whose handlers receive the scene object itself.
class MouseEventSystem : public GenericMouseEvent<engine::GameObject> {};

}  // namespace OskUtils::Events
