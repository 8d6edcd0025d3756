#pragma once
#include "engine/Render/SpriteRenderer.h"
#include "framework/Events/GenericMouseEvent.h"

namespace OskUtils::Events {

// Pointer events whose handlers receive the object's sprite renderer.
class SpriteMouseEvent : public GenericMouseEvent<engine::SpriteRenderer> {};

}  // namespace OskUtils::Events
