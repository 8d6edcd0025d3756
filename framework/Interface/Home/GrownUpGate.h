#pragma once
#include <memory>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Render/LineRenderer.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/MouseEventSystem.h"

namespace OskUtils::Interface {

// Stands before a button a child should not use alone (settings, a web page): its click
// happens only after a press held for `holdSeconds`, while `ring` fills around it. A short
// tap shows `hint` ("Ține apăsat") and says `hintVoice`. product.json's "grownUpGate"
// ({"enabled", "holdSeconds"}) switches it off or changes the time.
class GrownUpGate : public engine::Component {
public:
    float holdSeconds = 2;
    engine::Ref<engine::LineRenderer> ring;
    float ringRadius = 1;
    engine::Ref<engine::GameObject> hint;
    float hintSeconds = 2;
    std::shared_ptr<engine::AudioClip> hintVoice;

    static void reflect(engine::Fields<GrownUpGate>& f) {
        f.field("holdSeconds", &GrownUpGate::holdSeconds)
            .field("ring", &GrownUpGate::ring)
            .field("ringRadius", &GrownUpGate::ringRadius)
            .field("hint", &GrownUpGate::hint)
            .field("hintSeconds", &GrownUpGate::hintSeconds)
            .field("hintVoice", &GrownUpGate::hintVoice);
    }

    void start() override;
    void update() override;
    // Neither held nor showing its hint: its frames do nothing.
    bool isIdle() const override { return !holding_ && hintLeft_ <= 0; }
    void onDestroy() override;

    bool isOpenByDefault() const { return !active_; }
    bool isHolding() const { return holding_; }
    double heldSeconds() const { return held_; }

private:
    bool allows(Events::MouseEventType type);
    bool pointerStillOn() const;
    void showRing(double fraction);
    void letGo();
    void open();
    void showHint();

    engine::Ref<Events::MouseEventSystem> events_;
    bool active_ = false;
    bool holding_ = false;
    bool opening_ = false;
    double held_ = 0;
    double hintLeft_ = 0;
};

}  // namespace OskUtils::Interface
