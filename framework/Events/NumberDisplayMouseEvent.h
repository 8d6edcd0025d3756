#pragma once
#include "framework/Events/GenericMouseEvent.h"
#include "framework/Visual/ObjectSequenceNumberDisplay.h"

namespace OskUtils::Events {

// Pointer events whose handlers receive the object's number display.
class NumberDisplayMouseEvent : public GenericMouseEvent<Visual::ObjectSequenceNumberDisplay> {};

}  // namespace OskUtils::Events
