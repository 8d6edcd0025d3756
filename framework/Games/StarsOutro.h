#pragma once
#include <memory>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Scene/Fields.h"
#include "framework/Events/MouseEventType.h"
#include "framework/Sound/SoundManager.h"

namespace OskUtils::Interface {

// The scene "Outro" after a stars game: the star score of StarsScoreHelper as one to three
// big stars that come one after the other, each with a cheerful sound; then play again
// (the game's scene) or go on (the chapter's next activity, or home without a chapter).
class StarsOutro : public engine::Component {
public:
    // The gold stars, hidden at start, in the order they come.
    std::vector<engine::Ref<engine::GameObject>> stars;
    std::shared_ptr<engine::AudioClip> starSound;
    // Shown when the last star has come.
    engine::Ref<engine::GameObject> buttons;
    engine::Ref<engine::GameObject> continueButton;
    engine::Ref<engine::GameObject> restartButton;
    float firstStarDelay = 0.5f;
    float starInterval = 0.7f;

    static void reflect(engine::Fields<StarsOutro>& f) {
        f.field("stars", &StarsOutro::stars)
            .field("starSound", &StarsOutro::starSound)
            .field("buttons", &StarsOutro::buttons)
            .field("continueButton", &StarsOutro::continueButton)
            .field("restartButton", &StarsOutro::restartButton)
            .field("firstStarDelay", &StarsOutro::firstStarDelay)
            .field("starInterval", &StarsOutro::starInterval);
    }
    void start() override;

    // 100 gives 3, 75 gives 2, 50 gives 1, less gives none.
    static int starCountOf(int starScore);

    void onContinue(::OskUtils::Events::MouseEventType type);
    void onRestart(::OskUtils::Events::MouseEventType type);

private:
    engine::Routine showStars(int count);
    void showStar(engine::GameObject& star);
    bool leaving_ = false;
    std::shared_ptr<Sound::SoundManager> sounds_;
    std::shared_ptr<Sound::SoundClip> starClip_;
};

}  // namespace OskUtils::Interface
