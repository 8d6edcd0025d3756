#include "framework/Sound/SoundPlaylist.h"

#include <stdexcept>
#include <string>

#include "framework/Sound/AudibleSound.h"
#include "framework/Sound/SoundClip.h"
#include "framework/Sound/SoundManager.h"
#include "framework/Sound/SoundManagerEventProccessor.h"

namespace OskUtils::Sound {

SoundPlaylist::SoundPlaylist(std::vector<std::shared_ptr<SoundClip>> sounds, engine::GameObject* target)
    : sounds(std::move(sounds)) {
    if (target && !target->isDestroying()) proccessor = target->getOrAddComponent<SoundManagerEventProccessor>();
}

SoundPlaylist::~SoundPlaylist() { leaveCurrent(); }

double SoundPlaylist::totalLength() const {
    double total = 0;
    for (const auto& sound : sounds) total += sound ? sound->Length() : 0.0;
    return total;
}

void SoundPlaylist::Play() {
    _currentSoundIndex = 0;
    _isPlaying = true;
    PlayNext();
}

void SoundPlaylist::PlayNext() {
    _isPlaying = true;
    leaveCurrent();
    if (_currentSoundIndex < 0 || size_t(_currentSoundIndex) >= sounds.size()) {
        _currentSound = nullptr;
        return;
    }
    engine::GameObject* target = proccessor ? &proccessor->gameObject() : nullptr;
    _currentSound = SoundManager::getInstance()->Play(sounds[size_t(_currentSoundIndex)], target, false);
    followCurrent();
}

void SoundPlaylist::stopAndGoto(int soundIndexInPlaylist) {
    if (soundIndexInPlaylist < 0 || size_t(soundIndexInPlaylist) >= sounds.size())
        throw std::out_of_range("Index " + std::to_string(soundIndexInPlaylist) +
                                " is out of range. Max index is: " + std::to_string(int(sounds.size()) - 1));
    StopCurrent();
    _currentSoundIndex = soundIndexInPlaylist;
    PlayNext();
    PlaylistJump.invoke(*this);
}

void SoundPlaylist::StopCurrent() {
    _isPlaying = false;
    if (_currentSound) _currentSound->Stop();
}

void SoundPlaylist::Stop() {
    _isPlaying = false;
    if (!_currentSound) return;
    std::shared_ptr<AudibleSound> current = _currentSound;
    leaveCurrent();
    current->Stop();
}

void SoundPlaylist::PausePlaylist(bool pauseCurrent) {
    if (pauseCurrent && _currentSound) _currentSound->Pause(false);
    _isPlaying = false;
}

void SoundPlaylist::UnPausePlayList(bool unPauseCurrentSound) {
    _isPlaying = true;
    if (unPauseCurrentSound && _currentSound) _currentSound->Play();
}

void SoundPlaylist::followCurrent() {
    if (!_currentSound) return;
    // The handler keeps the playlist alive for as long as the step can still end.
    std::shared_ptr<SoundPlaylist> self = shared_from_this();
    completeSubscription_ = _currentSound->SoundComplete.add([self](const std::shared_ptr<AudibleSound>&) { self->onStepEnd(); });
}

void SoundPlaylist::leaveCurrent() {
    if (_currentSound && completeSubscription_) _currentSound->SoundComplete.remove(completeSubscription_);
    completeSubscription_ = 0;
}

void SoundPlaylist::onStepEnd() {
    if (!_isPlaying) return;
    if (size_t(_currentSoundIndex) + 1 < sounds.size()) {
        ++_currentSoundIndex;
        PlayNext();
        PlaylistJump.invoke(*this);
        return;
    }
    leaveCurrent();
    _isPlaying = false;
    PlaylistComplete.invoke(*this);
}

}  // namespace OskUtils::Sound
