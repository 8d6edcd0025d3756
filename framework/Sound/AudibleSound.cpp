/*
 * Plays a clip through an audio source added to the target object and works out when it ends by
 * waiting, not by asking the source. Play lists the sound with its manager, makes the source if
 * there is none, and starts a routine for the remaining time. Pause and Stop cancel that routine;
 * if it runs out and the sound does not loop, the sound leaves the list and SoundComplete is
 * raised. Volume follows the clip's layer through a subscription that holds the sound weakly.
 */
#include "framework/Sound/AudibleSound.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/World.h"
#include "engine/Platform/Console.h"
#include "framework/Sound/SoundClip.h"
#include "framework/Sound/SoundLayer.h"
#include "framework/Sound/SoundManager.h"
#include "framework/Sound/SoundManagerEventProccessor.h"

namespace OskUtils::Sound {

using engine::Console;

std::shared_ptr<AudibleSound> AudibleSound::create(const std::shared_ptr<SoundClip>& sound, engine::GameObject& target,
                                                   const std::shared_ptr<SoundManager>& manager) {
    // Construction takes two steps because shared_from_this and weak_from_this, which construct
    // relies on, work only once a shared_ptr owns the object.
    auto made = std::make_shared<AudibleSound>(Made{}, sound, target, manager);
    made->construct();
    return made;
}

AudibleSound::AudibleSound(Made, std::shared_ptr<SoundClip> sound, engine::GameObject& target,
                           const std::shared_ptr<SoundManager>& manager)
    : _sound(std::move(sound)), manager_(manager), target_(target) {}

std::shared_ptr<SoundManager> AudibleSound::manager() {
    std::shared_ptr<SoundManager> owner = manager_.lock();
    if (!owner) {
        owner = SoundManager::getInstance();
        manager_ = owner;
    }
    return owner;
}

void AudibleSound::leavePlayingList() {
    // Locks the known manager directly: going through manager() could attach a sound that is
    // merely leaving to the current one.
    if (std::shared_ptr<SoundManager> owner = manager_.lock()) owner->removePlaying(*this);
}

AudibleSound::~AudibleSound() { unsubscribeFromLayer(); }

void AudibleSound::construct() {
    try {
        engine::GameObject* go = target_.get();
        if (!_sound || !go || go->isDestroying()) throw std::invalid_argument("no clip or no target");
        proccessor_ = go->getComponent<SoundManagerEventProccessor>();
        // Checked before the component is added, so a clip without a layer leaves no new component
        // behind on the target.
        if (!subscribeToLayer()) throw std::invalid_argument("the clip is on no layer");
        if (!proccessor_) proccessor_ = &go->addComponent<SoundManagerEventProccessor>();
        Play();
    } catch (const std::exception&) {
        Console::logWarning("Sound contruction failed!");
    }
}

void AudibleSound::Play() {
    if (!proccessor_) {
        Console::logWarning("Dew to construcor failure sound cannot play!");
        return;
    }
    std::shared_ptr<AudibleSound> self = shared_from_this();
    manager()->addPlaying(self);
    if (!source_) addSource();
    // A sound whose source was cleaned up dropped its layer subscription; playing again
    // takes it up again so that later volume changes still reach it.
    if (_updateVolumeFromLayer) subscribeToLayer();
    source_->play();
    // A wait left over from an earlier Play is cancelled first; two running waits would report the
    // end twice.
    stopDispatcher();
    startDispatcher();
}

void AudibleSound::addSource() {
    engine::AudioSource& added = target_->addComponent<engine::AudioSource>();
    added.setClip(_sound->Clip());
    if (const auto& mixer = SoundManager::getMixer()) added.setMixerGroup(mixer);
    float layerVolume = _sound->ParentLayer() ? _sound->ParentLayer()->Volume() : 1.0f;
    // A relative volume of 0.5 on a layer at 0.8 plays at 0.4; a clip that has lost its layer
    // plays at its relative volume.
    added.setVolume(_sound->RelativeVolume() * layerVolume);
    source_ = added;
}

void AudibleSound::Pause(bool removeFromPlaying) {
    if (!source_) return;
    source_->pause();
    if (removeFromPlaying) leavePlayingList();
    stopDispatcher();
}

void AudibleSound::Stop() {
    stopDispatcher();
    leavePlayingList();
    if (source_) source_->stop();
}

void AudibleSound::CleanUp() {
    engine::AudioSource* src = source_.get();
    source_ = nullptr;
    // At once, so that the released sources are free for the plays of this same frame.
    if (src) src->world().destroyImmediate(*src);
}

void AudibleSound::UpdateVolumeFromLayer(bool follow) {
    _updateVolumeFromLayer = follow;
    if (follow) subscribeToLayer();
    else unsubscribeFromLayer();
}

bool AudibleSound::subscribeToLayer() {
    std::shared_ptr<SoundLayer> layer = _sound ? _sound->ParentLayer() : nullptr;
    if (!layer) return false;
    // Already on this layer, so a repeated call adds no second handler; a clip moved to another
    // layer falls through and swaps subscriptions.
    if (layerSubscription_ && subscribedLayer_.lock() == layer) return true;
    unsubscribeFromLayer();
    std::weak_ptr<AudibleSound> weak = weak_from_this();
    layerSubscription_ = layer->VolumeChangedEvent.add([weak](float newVolume) {
        if (auto self = weak.lock()) self->onLayerVolume(newVolume);
    });
    subscribedLayer_ = layer;
    return true;
}

void AudibleSound::unsubscribeFromLayer() {
    if (auto layer = subscribedLayer_.lock()) layer->VolumeChangedEvent.remove(layerSubscription_);
    subscribedLayer_.reset();
    layerSubscription_ = 0;
}

void AudibleSound::onLayerVolume(float newVolume) {
    if (source_) {
        source_->setVolume(_sound->RelativeVolume() * newVolume);
        return;
    }
    unsubscribeFromLayer();
    leavePlayingList();
}

void AudibleSound::stopDispatcher() {
    if (dispatcher_.isRunning())
        if (SoundManagerEventProccessor* p = proccessor_.get()) p->stopRoutine(dispatcher_);
    dispatcher_ = {};
}

void AudibleSound::startDispatcher() {
    double remaining = Length() - (source_ ? source_->time() : 0.0);
    dispatcher_ = proccessor_->startRoutine(waitForEnd(shared_from_this(), remaining));
}

engine::Routine AudibleSound::waitForEnd(std::shared_ptr<AudibleSound> self, double seconds) {
    co_await engine::waitForSeconds(seconds);
    // Read when the wait is over, so a loop switched on after Play still counts: the sound stays
    // listed and SoundComplete is not raised.
    if (self->loop()) co_return;
    // Leaving comes before the event, so a handler that calls Play again gets the sound listed and
    // not removed afterwards.
    self->leavePlayingList();
    self->SoundComplete.invoke(self);
}

bool AudibleSound::isPlaying() const { return source_ && source_->isPlaying(); }

bool AudibleSound::loop() const { return source_ && source_->loop(); }

void AudibleSound::loop(bool on) {
    if (!source_) {
        Console::logError("Cannot set loop, source does not yet exist. (Call play first)");
        return;
    }
    source_->setLoop(on);
}

double AudibleSound::Length() const { return _sound ? _sound->Length() : 0.0; }

float AudibleSound::ActualVolume() const { return source_ ? source_->volume() : 0.0f; }

void AudibleSound::ActualVolume(float volume) {
    // Holds until the next volume change of a followed layer, which sets the product of relative
    // and layer volume again.
    if (source_) source_->setVolume(volume);
}

double AudibleSound::Position() const { return source_ ? source_->time() : 0.0; }

void AudibleSound::Position(double seconds) {
    if (!source_) return;
    source_->setTime(std::clamp(seconds, 0.0, Length()));
    // The old wait was measured from the old position: moving a 10 second clip from 2 to 7 leaves
    // 3 seconds, not 8. A paused sound has no wait to renew; Play works it out.
    if (dispatcher_.isRunning()) {
        stopDispatcher();
        startDispatcher();
    }
}

std::string AudibleSound::Name() const { return _sound ? _sound->Name() : std::string(); }

}  // namespace OskUtils::Sound
