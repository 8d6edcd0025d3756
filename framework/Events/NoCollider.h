#pragma once
#include "engine/Core/Component.h"

namespace OskUtils::Events {

// Switches off every 2D collider of its object when created: the pointer never picks
// the object and it reports no contacts.
class NoCollider : public engine::Component {
public:
    void awake() override;
};

}  // namespace OskUtils::Events
