#pragma once
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface {

// Quits the application on a click, and on Escape in any frame.
class InterfaceCloseButton : public engine::Component {
public:
    static void reflect(engine::Fields<InterfaceCloseButton>&) {}
    void start() override;
    void update() override;
    static void CloseApp();
};

}  // namespace OskUtils::Interface
