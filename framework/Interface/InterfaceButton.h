#pragma once
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface {

// A plain home-screen button. A world button (one without a UI image) puts the system
// cursor back when the pointer leaves it; UI images look after their own cursor.
class InterfaceButton : public engine::Component {
public:
    static void reflect(engine::Fields<InterfaceButton>&) {}
    bool wantsFrameCallbacks() const override { return false; }
    void start() override;
};

}  // namespace OskUtils::Interface
