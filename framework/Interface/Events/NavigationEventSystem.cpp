/*
 * Keeps one shared event system in a static slot and passes navigation records from callers to the
 * listeners of its start and completion events. getInstance fills the slot and sees to a manager
 * object in the current world; when that object is destroyed it calls reset, which puts an empty
 * system in the slot. A reference from getInstance is good only until the next reset, while
 * current hands out shared ownership.
 */
#include "framework/Interface/Events/NavigationEventSystem.h"

#include "engine/Core/World.h"
#include "framework/Interface/Events/NavigationEventManager.h"
#include "framework/Interface/Navigation/Navigator.h"

namespace OskUtils::Interface::Events {

namespace {
std::shared_ptr<NavigationEventSystem>& slot() {
    static std::shared_ptr<NavigationEventSystem> instance;
    return instance;
}
}  // namespace

std::shared_ptr<NavigationEventSystem> NavigationEventSystem::current() {
    getInstance();
    return slot();
}

NavigationEventSystem& NavigationEventSystem::getInstance() {
    auto& instance = slot();
    if (!instance) instance = std::make_shared<NavigationEventSystem>();
    instance->checkOrCreateManager();
    return *instance;
}

void NavigationEventSystem::checkOrCreateManager() {
    // Without a world there is nowhere to put the object, so creation waits for a later
    // getInstance call.
    if (manager || !engine::World::exists()) return;
    engine::GameObject& go = engine::World::current().createObject("NAVIGATION_EVENT_MANAGER");
    manager = &go.addComponent<NavigationEventManager>();
}

void NavigationEventSystem::reset() {
    auto& instance = slot();
    if (instance) {
        instance->NavigationStartEvent.clear();
        instance->NavigationCompleteEvent.clear();
        instance->manager = nullptr;
    }
    // A dispatch still running on the old instance holds it until it ends; the navigator
    // notices the new one on its next getInstance.
    instance = std::make_shared<NavigationEventSystem>();
}

void NavigationEventSystem::dispatchNavivigationStartEvent(const NavigationEventParamsPtr& params) {
    // A listener may unload the scene and so trigger reset; this extra owner keeps the event alive
    // until invoke returns.
    auto keep = shared_from_this();
    Navigation::Navigator::getInstance();
    if (!NavigationStartEvent.empty()) NavigationStartEvent.invoke(params);
}

void NavigationEventSystem::dispatchNavivigationCompleteEvent(const NavigationEventParamsPtr& params) {
    auto keep = shared_from_this();
    if (!NavigationCompleteEvent.empty()) NavigationCompleteEvent.invoke(params);
}

}  // namespace OskUtils::Interface::Events
