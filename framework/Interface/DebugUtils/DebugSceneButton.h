#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface::DebugUtils {

// A UI button that jumps straight to the scene named like its object, without the
// loading screen; its first child's text shows that name.
class DebugSceneButton : public engine::Component {
public:
    static void reflect(engine::Fields<DebugSceneButton>&) {}
    void awake() override;

    void doClick();

private:
    void showName();
};

}  // namespace OskUtils::Interface::DebugUtils
