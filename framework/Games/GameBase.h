#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "engine/Scene/Prefab.h"
#include "engine/Tween/Tween.h"
#include "framework/Games/LifeHUD.h"
#include "framework/Sound/SoundClip.h"
#include "framework/Sound/SoundManager.h"

namespace OskUtils::Visual {
class FadeScreen;
}

namespace OskUtils::Games {

// What the two game bases share: the one end of a game, and the frame every game follows
// for its answers (sounds, effect, lives). A game derives from one of the two bases.
class GameBase : public engine::Component {
public:
    bool gameIsDead = false;

    std::shared_ptr<engine::AudioClip> goodFXClip;
    std::shared_ptr<engine::AudioClip> badFXClip;
    std::shared_ptr<engine::Prefab> goodEffect;
    // The scene's hearts; when not set, the scene's LifeHUD.
    engine::Ref<Interface::LifeHUD> lifeHUD;

    std::shared_ptr<Sound::SoundManager> sManager;
    std::shared_ptr<Sound::SoundClip> goodFXSoundclip;
    std::shared_ptr<Sound::SoundClip> badFXSoundclip;

    static void reflect(engine::Fields<GameBase>& f) {
        f.field("goodFXClip", &GameBase::goodFXClip)
            .field("badFXClip", &GameBase::badFXClip)
            .field("goodEffect", &GameBase::goodEffect)
            .field("lifeHUD", &GameBase::lifeHUD);
    }

    // Ends the game once: 1 is a good end, anything else a bad one.
    virtual void die(int state) = 0;

    // A game that overrides start calls this one first.
    void start() override;

protected:
    // False (with the warning) when the game has already ended; marks it ended otherwise.
    bool beginDeath();

    // A fresh sound manager with the answer clips on "SFX".
    void registerAnswerSounds();
    // The praise of a good answer on `answered`: the line, the sound, the effect.
    void goodAnswer(const engine::GameObject& answered);
    // A life less, the end when none is left, the line and the sound. True while lives are left.
    bool badAnswer();
    // The same, and the tapped object gives a short "no" wiggle, so the child sees which tap was wrong.
    bool badAnswer(engine::GameObject& tapped);
    // All questions done.
    void goodEnd();
    // The veil that many games draw between questions.
    static Visual::FadeScreen& createFadeScreen();
    // Its timings between two questions (FadeInOut's speed and hold, in seconds): quick in
    // the games that ask about one picture, slower where a new round is laid out.
    struct VeilTiming {
        float speed, hold;
    };
    static constexpr VeilTiming QUICK_VEIL{0.4f, 0.7f}, SLOW_VEIL{0.7f, 0.5f};

    void play(const std::shared_ptr<Sound::SoundClip>& clip);
    void spawnGoodEffect(engine::Vector3 at);

private:
    static constexpr double WIGGLE_SECONDS = 0.4;
    static constexpr float WIGGLE_DEGREES = 14;
    void wiggleNo(engine::GameObject& tapped);
    std::unordered_map<uint64_t, engine::Tween> wiggles_;  // by the tapped object's id
};

}  // namespace OskUtils::Games
