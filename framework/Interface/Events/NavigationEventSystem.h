#pragma once
#include <functional>
#include <memory>

#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "framework/Interface/Events/NavigationEventParams.h"

namespace OskUtils::Interface::Events {

class NavigationEventManager;

using NavigationDelegate = std::function<void(const NavigationEventParamsPtr&)>;

// Navigation start and completion events whose subscriptions live exactly as long as the
// scene that made them: the scene's manager object resets the system when it goes.
class NavigationEventSystem : public std::enable_shared_from_this<NavigationEventSystem> {
public:
    static NavigationEventSystem& getInstance();
    static std::shared_ptr<NavigationEventSystem> current();
    // Empties both events and puts a fresh, empty instance in place.
    static void reset();

    engine::Subscription addNavigationStartListener(NavigationDelegate fn) { return NavigationStartEvent.add(std::move(fn)); }
    void removeNavigationStartListener(engine::Subscription id) { NavigationStartEvent.remove(id); }
    engine::Subscription addNavigationCompleteListener(NavigationDelegate fn) { return NavigationCompleteEvent.add(std::move(fn)); }
    void removeNavigationCompleteListener(engine::Subscription id) { NavigationCompleteEvent.remove(id); }

    void dispatchNavivigationStartEvent(const NavigationEventParamsPtr& params);
    void dispatchNavivigationCompleteEvent(const NavigationEventParamsPtr& params);

    engine::Event<const NavigationEventParamsPtr&> NavigationStartEvent;
    engine::Event<const NavigationEventParamsPtr&> NavigationCompleteEvent;
    engine::Ref<NavigationEventManager> manager;

private:
    void checkOrCreateManager();
};

}  // namespace OskUtils::Interface::Events
