#pragma once
#include "framework/Events/GenericMouseEvent.h"
#include "framework/Visual/ObjectSequence.h"

namespace OskUtils::Events {

// Pointer events whose handlers receive the object's sequence.
class SequenceMouseEvent : public GenericMouseEvent<Visual::ObjectSequence> {};

}  // namespace OskUtils::Events
