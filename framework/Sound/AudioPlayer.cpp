#include "framework/Sound/AudioPlayer.h"

#include <algorithm>
#include <string>

#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/UiSystem.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Data/SaveDataManager.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Sound/AudibleSound.h"
#include "framework/Sound/SoundClip.h"
#include "framework/Sound/SoundManager.h"

namespace OskUtils::Sound {

REGISTER_COMPONENT(AudioPlayer);

int AudioPlayer::globalIndex = 1;

namespace {
void setShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().setActive(shown);
}
}  // namespace

void AudioPlayer::start() {
    sManager = SoundManager::getInstance();
    if (image) image->setCurrentChildIndex(globalIndex - 1);

    rAudio = engine::AudioClip::load("Songs/cap" + std::to_string(globalIndex));
    mainClip = sManager->addSound(rAudio, SoundManager::VOICE);
    if (seekBar) seekBar->setMaxValue(float(mainClip->Length()));

    Play();
    hookControls();
}

void AudioPlayer::hookControls() {
    if (volume) volume->onValueChanged.add(*this, [this](float v) { VolumeChanged(v); });
    if (playButton) playButton->onClick.add(*this, [this] { Play(); });
    if (pauseButton) pauseButton->onClick.add(*this, [this] { Pause(); });
    if (stopButton) stopButton->onClick.add(*this, [this] { Stop(); });
    if (backBtn) {
        auto& events = Common::GetOrAddComponent<Events::MouseEventSystem>(*backBtn);
        events.MouseEvent.add(*this, [](engine::GameObject*, Events::MouseEventType) {
            using namespace Interface::Events;
            NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
                makeNavigationEvent(EventType::START, NavigationTargetType::CAPITOL, ""));
        });
    }
}

void AudioPlayer::Play() {
    if (sound) {
        sound->Play();
    } else {
        sound = mainClip ? mainClip->Play() : nullptr;
        float stored = Data::SaveDataManager::getInstance().MovieVolume();
        if (volume) {
            volume->setMaxValue(1);
            // The slider shows the stored value; nothing changed, so nothing is stored again.
            volume->setValueWithoutNotify(stored);
        }
        if (sound) {
            sound->ActualVolume(volume ? volume->value() : stored);
            sound->SoundComplete.add(*this, [this](const std::shared_ptr<AudibleSound>& ended) { SongComplete(ended); });
        }
    }
    showPause();
}

void AudioPlayer::Pause() {
    showPlay();
    if (sound) sound->Pause(false);
}

void AudioPlayer::Stop() {
    showPlay();
    if (!sound) return;
    sound->Stop();
    sound = nullptr;
}

void AudioPlayer::SongComplete(const std::shared_ptr<AudibleSound>& ended) {
    if (ended != sound) return;
    sound = nullptr;
    showPlay();
}

void AudioPlayer::VolumeChanged(float value) {
    // The slider may be set up with a wider range than the setting takes.
    value = std::clamp(value, 0.0f, 1.0f);
    if (sound) sound->ActualVolume(value);
    Data::SaveDataManager::getInstance().MovieVolume(value);
}

void AudioPlayer::update() {
    if (!sound) {
        seeking = false;
        if (seekBar) seekBar->setValueWithoutNotify(0);
        showPlay();
        return;
    }
    followSeekBar();
}

void AudioPlayer::followSeekBar() {
    if (!seekBar) return;
    // The press is looked at first: the bar has already jumped to where it was pressed
    // (the UI runs before this), and following the song now would undo that.
    if (engine::Input::getMouseButtonDown(0) && engine::UiSystem::currentSelectedObject() == &seekBar->gameObject()) {
        engine::Console::log("should start seeking!");
        seeking = true;
    }
    if (!seeking) seekBar->setValueWithoutNotify(float(sound->Position()));
    if (engine::Input::getMouseButtonUp(0) && seeking) {
        engine::Console::log("should stop seeking!");
        seeking = false;
        sound->Position(seekBar->value());
        // A playing song goes on from the new place; playing it again would start it over.
        bool wasPlaying = pauseButton && pauseButton->gameObject().activeSelf();
        if (wasPlaying && !sound->isPlaying()) sound->Play();
    }
}

void AudioPlayer::showPlay() {
    setShown(playButton, true);
    setShown(pauseButton, false);
}

void AudioPlayer::showPause() {
    setShown(playButton, false);
    setShown(pauseButton, true);
}

void AudioPlayer::onDestroy() {
    // The song leaves memory with its screen: its sound, its source, its registration.
    if (sound) sound->Stop();
    if (sManager) sManager->CleanUp();
    if (mainClip) mainClip->ParentLayer(nullptr);
    std::string path = rAudio ? rAudio->path() : std::string();
    sound = nullptr;
    mainClip = nullptr;
    rAudio = nullptr;
    sManager = nullptr;
    // Only the song: this may run while a scene change still reads the next scene's data.
    if (!path.empty()) engine::Resources::unloadUnused<engine::AudioClip>(path);
}

}  // namespace OskUtils::Sound
