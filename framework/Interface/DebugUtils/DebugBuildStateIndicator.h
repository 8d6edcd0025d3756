#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Interface::DebugUtils {

// Sits in scenes that debug builds start in directly. The first one of the process does
// what start-up would have done for settings and volumes; every one colours its sprite by
// how the last game ended.
class DebugBuildStateIndicator : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> sRenderer;
    // True until the first indicator has brought up the settings.
    static inline bool firstConstruct = true;

    static void reflect(engine::Fields<DebugBuildStateIndicator>& f) {
        f.field("sRenderer", &DebugBuildStateIndicator::sRenderer);
    }
    void start() override;

    // Green for a good end, red for a bad one.
    static engine::Color colorFor(int state);

private:
    static void bringUpSettings();
    void showLastState();
};

}  // namespace OskUtils::Interface::DebugUtils
