#pragma once
#include <functional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"
#include "framework/Visual/FadeScreen/FadeState.h"

namespace OskUtils::Visual {

class FadeScreen;
using FadeDeleage = std::function<void(FadeScreen&, FadeState)>;

// A full-screen black veil that a scene makes in code to hide itself for a moment: it
// fades to black, back, or both with a pause between, and reports every change of state.
class FadeScreen : public engine::Component {
public:
    static constexpr const char* objectName = "FadeScreen";
    // The veil's size in pixels at 100 pixels per unit: 35.52 x 20 world units.
    static constexpr float veilWidth = 3552, veilHeight = 2000;

    engine::Event<FadeScreen&, FadeState> FadeEvent;
    FadeState currentState = FadeState::INVISIBLE;
    engine::Ref<engine::SpriteRenderer> sRenderer;
    std::string layerName;
    engine::Color transparent{0, 0, 0, 0};
    bool Killed = false;

    static void reflect(engine::Fields<FadeScreen>& f) {
        f.field("currentState", &FadeScreen::currentState)
            .field("sRenderer", &FadeScreen::sRenderer)
            .field("layerName", &FadeScreen::layerName)
            .field("transparent", &FadeScreen::transparent);
    }

    // A new veil on its own object, inactive until the first fade.
    static FadeScreen& CreateFadeScreen(FadeState initialState, const std::string& layerName);

    FadeState CurrentState() const { return currentState; }
    void FadeIn(float speed);
    void FadeOut(float speed);
    // Fades in, holds for `delay` seconds, fades out.
    void FadeInOut(float speed, float delay);
    // Stops for good in `stateAfterKill` (VISIBLE or INVISIBLE); later fades are refused.
    void KillFade(FadeState stateAfterKill, bool triggerEvent);

private:
    void initialise();
    void setVeilColor(engine::Color c);
    bool refusesFade() const;
    void enterTransition(engine::Color from);
    engine::Routine fadeInOut(float speed, float delay);
};

}  // namespace OskUtils::Visual
