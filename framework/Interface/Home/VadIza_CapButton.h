#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/MouseEventSystem.h"

namespace OskUtils::Interface {

class MainInterface;

// A home-screen button that opens a game straight away, through its intro film. Object
// name "intro", or "cap" + chapter digit + "game" + game digit (cap3game2).
class VadIza_CapButton : public engine::Component {
public:
    engine::Ref<OskUtils::Events::MouseEventSystem> mouseEventSystem;
    bool isIntroOffline = false;
    engine::Ref<MainInterface> mainInterface;

    static void reflect(engine::Fields<VadIza_CapButton>& f) { f.field("isIntroOffline", &VadIza_CapButton::isIntroOffline); }
    void start() override;
    void OpenCap();
};

}  // namespace OskUtils::Interface
