/*
 * Answers with the current world position of the object's transform, read anew on each call.
 */
#include "framework/Interface/Home/InterfaceClickableButton.h"

#include "engine/Core/Transform.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Interface {

engine::Vector3 InterfaceClickableButton::Position() const { return transform().position(); }

REGISTER_COMPONENT(InterfaceClickableButton);

}  // namespace OskUtils::Interface
