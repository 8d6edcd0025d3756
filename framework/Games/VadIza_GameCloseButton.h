#pragma once
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

// The close button of a game opened from the home screen: a click goes back there.
class VadIza_GameCloseButton : public engine::Component {
public:
    static void reflect(engine::Fields<VadIza_GameCloseButton>&) {}
    void start() override;
};
