/*
 * Switches its whole object off at start, so anything under it disappears too.
 */
#include "framework/Interface/Home/FolderButton.h"

#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Interface {

void FolderButton::start() { gameObject().setActive(false); }

REGISTER_COMPONENT(FolderButton);

}  // namespace OskUtils::Interface
