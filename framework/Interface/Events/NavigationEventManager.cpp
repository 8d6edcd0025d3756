/*
 * Ties navigation subscriptions to the life of a scene object: awake publishes that object in
 * Instance, and onDestroy has the event system replaced by an empty one.
 */
#include "framework/Interface/Events/NavigationEventManager.h"

#include "engine/Scene/ComponentRegistry.h"
#include "framework/Interface/Events/NavigationEventSystem.h"

namespace OskUtils::Interface::Events {

REGISTER_COMPONENT(NavigationEventManager);

engine::Ref<NavigationEventManager> NavigationEventManager::Instance;

void NavigationEventManager::awake() { Instance = this; }

void NavigationEventManager::onDestroy() { NavigationEventSystem::reset(); }

}  // namespace OskUtils::Interface::Events
