#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::MathUtil {

// A caret: while `blink` is on, its sprite alternates between fullColor and blinkColor,
// blinkDuration seconds each.
class Blinker : public engine::Component {
public:
    engine::Color fullColor{1, 1, 1, 1};
    engine::Color blinkColor{1, 1, 1, 0.8f};
    float blinkDuration = 0.3f;
    bool blink = false;
    // Fully transparent while not blinking.
    bool hideAfterDisplay = false;
    // Its own sprite renderer when unset.
    engine::Ref<engine::SpriteRenderer> blinkerRenderer;
    bool blinkerActive = true;
    bool needsReactivation = true;

    static void reflect(engine::Fields<Blinker>& f) {
        f.field("fullColor", &Blinker::fullColor)
            .field("blinkColor", &Blinker::blinkColor)
            .field("blinkDuration", &Blinker::blinkDuration)
            .field("blink", &Blinker::blink)
            .field("hideAfterDisplay", &Blinker::hideAfterDisplay)
            .field("blinkerRenderer", &Blinker::blinkerRenderer);
    }

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

private:
    void takeOwnRenderer();
    void setColor(engine::Color c);
    engine::Routine blinkRoutine();

    engine::RoutineHandle routine;
};

}  // namespace OskUtils::MathUtil
