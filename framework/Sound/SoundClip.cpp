#include "framework/Sound/SoundClip.h"

#include <algorithm>

#include "framework/Sound/SoundLayer.h"
#include "framework/Sound/SoundManager.h"

namespace OskUtils::Sound {

SoundClip::SoundClip(std::shared_ptr<engine::AudioClip> clip) : _clip(std::move(clip)) {}

void SoundClip::ParentLayer(const std::shared_ptr<SoundLayer>& layer) {
    if (layer == _parentLayer) return;
    // Held across the move: the old layer's list may hold the last reference to this clip.
    std::shared_ptr<SoundClip> self = shared_from_this();
    if (_parentLayer) _parentLayer->removeSound(*this);
    if (layer) layer->appendUnlisted(self);
    _parentLayer = layer;
}

void SoundClip::RelativeVolume(float volume) { _relativeVolume = std::clamp(volume, 0.0f, 1.0f); }

std::string SoundClip::Name() const { return _clip ? _clip->name() : std::string(); }

double SoundClip::Length() const { return _clip ? _clip->length() : 0.0; }

std::shared_ptr<AudibleSound> SoundClip::Play() {
    if (!_parentLayer) return nullptr;
    // Only a managed layer lists the clip again: nothing would ever empty a dropped manager's
    // layer, and the clip and its layer would keep each other for good.
    if (_parentLayer->isActive()) _parentLayer->appendUnlisted(shared_from_this());
    std::shared_ptr<SoundManager> manager = SoundManager::getInstance();
    return manager->Play(shared_from_this(), manager->defaultPlayer(), false);
}

}  // namespace OskUtils::Sound
