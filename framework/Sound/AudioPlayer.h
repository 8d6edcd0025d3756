#pragma once
#include <memory>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "framework/Visual/ObjectSequence.h"

namespace OskUtils::Sound {

class AudibleSound;
class SoundClip;
class SoundManager;

// The song screen: plays the chapter's song ("Songs/cap" + globalIndex) with play, pause,
// stop, a seek bar and a volume slider (the film volume of the settings), shows the
// chapter's picture and leads back to the chapter screen.
class AudioPlayer : public engine::Component {
public:
    // The chapter whose song plays.
    static int globalIndex;

    engine::Ref<engine::GameObject> backBtn;
    engine::Ref<Visual::ObjectSequence> image;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> stopButton;
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Slider> seekBar;
    engine::Ref<engine::Slider> volume;

    static void reflect(engine::Fields<AudioPlayer>& f) {
        f.field("backBtn", &AudioPlayer::backBtn)
            .field("image", &AudioPlayer::image)
            .field("playButton", &AudioPlayer::playButton)
            .field("stopButton", &AudioPlayer::stopButton)
            .field("pauseButton", &AudioPlayer::pauseButton)
            .field("seekBar", &AudioPlayer::seekBar)
            .field("volume", &AudioPlayer::volume);
    }

    void Play();
    void Pause();
    void Stop();

    bool seeking = false;
    std::shared_ptr<SoundManager> sManager;
    std::shared_ptr<SoundClip> mainClip;
    std::shared_ptr<AudibleSound> sound;
    std::shared_ptr<engine::AudioClip> rAudio;

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void VolumeChanged(float value);
    void SongComplete(const std::shared_ptr<AudibleSound>& ended);
    void followSeekBar();
    void hookControls();
    void showPlay();
    void showPause();
};

}  // namespace OskUtils::Sound
