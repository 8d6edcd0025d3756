#pragma once
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface {

// A plain home-screen button that does nothing on a click. A world button (one without a
// UI image) puts the system cursor back when the pointer leaves it.
class InterfaceButton : public engine::Component {
public:
    static void reflect(engine::Fields<InterfaceButton>&) {}
    void start() override;
};

}  // namespace OskUtils::Interface
