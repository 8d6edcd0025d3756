#pragma once
#include <memory>
#include <random>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Scene/Fields.h"
#include "engine/Tween/Ease.h"
#include "engine/UI/PointerHandlers.h"
#include "framework/Events/MouseEventType.h"
#include "framework/Sound/SoundClip.h"

namespace OskUtils::Interface {

// Brings the home-screen buttons to life: they grow in at start, a wave runs across the
// chapter buttons now and then, and the button under the pointer tilts and gets the
// highlight with a hover sound. The pointer entering the controller's own interface
// element plays the hover sound too.
class InterfaceController : public engine::Component, public engine::IPointerEnterHandler {
public:
    std::shared_ptr<engine::AudioClip> mouseOverClip;
    engine::Ref<engine::GameObject> mouseOverTarget;
    std::vector<engine::Ref<engine::GameObject>> clickableButtons;
    float focusTime = 3;
    float focusRepeatTime = 6;
    engine::Ease easeType = engine::Ease::Linear;

    static void reflect(engine::Fields<InterfaceController>& f) {
        f.field("mouseOverClip", &InterfaceController::mouseOverClip)
            .field("mouseOverTarget", &InterfaceController::mouseOverTarget)
            .field("clickableButtons", &InterfaceController::clickableButtons)
            .field("focusTime", &InterfaceController::focusTime)
            .field("focusRepeatTime", &InterfaceController::focusRepeatTime)
            .field("easeType", &InterfaceController::easeType);
    }
    void start() override;

    void DoFocus();
    void HandleButton(engine::GameObject* target, OskUtils::Events::MouseEventType type);
    void onPointerEnter(engine::PointerEventData& data) override;

private:
    void highlight(engine::GameObject& button);
    void playHoverSound();
    engine::Routine focusLoop();
    static bool isChapterButton(const engine::GameObject& button);

    std::shared_ptr<Sound::SoundClip> hoverSound_;
    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace OskUtils::Interface
