#pragma once
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface::Events {

// Lives on the scene object "NAVIGATION_EVENT_MANAGER"; going away with its scene, it
// drops every navigation subscription that scene made.
class NavigationEventManager : public engine::Component {
public:
    static engine::Ref<NavigationEventManager> Instance;
    static void reflect(engine::Fields<NavigationEventManager>&) {}

    void awake() override;
    void onDestroy() override;
};

}  // namespace OskUtils::Interface::Events
