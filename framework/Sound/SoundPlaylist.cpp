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
    if (!unPauseCurrentSound || !_currentSound) return;
    _currentSound->Play();
    keepWhileStepCanEnd();
}

void SoundPlaylist::followCurrent() {
    if (!_currentSound) return;
    // Weak: the sound is ours, and a strong handler would make the pair keep each other for
    // good once the step can no longer end. The holder routine keeps us while it can.
    std::weak_ptr<SoundPlaylist> weak = weak_from_this();
    completeSubscription_ = _currentSound->SoundComplete.add([weak](const std::shared_ptr<AudibleSound>&) {
        if (std::shared_ptr<SoundPlaylist> self = weak.lock()) self->onStepEnd();
    });
    keepWhileStepCanEnd();
}

bool SoundPlaylist::stepCanEnd() const { return _currentSound && _currentSound->dispatcher().isRunning(); }

void SoundPlaylist::keepWhileStepCanEnd() {
    if (holder_.isRunning() || !stepCanEnd()) return;
    // The step's wait runs on this same processor, so the holder goes when the wait does:
    // with the object, the world, or a stop.
    SoundManagerEventProccessor* host = proccessor.get();
    if (host) holder_ = host->startRoutine(holdWhileStepCanEnd(shared_from_this()));
}

engine::Routine SoundPlaylist::holdWhileStepCanEnd(std::shared_ptr<SoundPlaylist> self) {
    // Looked at once a frame: a step that ends hands over to the next one within the frame,
    // and a moved position restarts the wait within the call.
    SoundPlaylist* playlist = self.get();
    auto waiting = engine::waitWhile([playlist] { return playlist->stepCanEnd(); });
    co_await waiting;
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
