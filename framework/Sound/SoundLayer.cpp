/*
 * Keeps a named list of clips and a volume, and announces each volume set through an event.
 * Membership is recorded on both sides, in this list and in the clip's parent pointer, so addSound
 * and SoundClip::ParentLayer work together to keep them in step.
 */
#include "framework/Sound/SoundLayer.h"

#include <algorithm>

#include "framework/Sound/SoundClip.h"
#include "framework/Sound/SoundManager.h"

namespace OskUtils::Sound {

SoundLayer::SoundLayer(std::string name) : _name(std::move(name)) {}

SoundLayer::SoundLayer(std::string name, const std::vector<std::shared_ptr<SoundClip>>& sounds)
    : _name(std::move(name)), sounds(sounds) {}

void SoundLayer::Volume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    VolumeChangedEvent.invoke(_volume);
}

void SoundLayer::addSound(const std::shared_ptr<SoundClip>& sound) {
    if (!sound) return;
    // Listed before the parent is set because ParentLayer returns early when this layer is already
    // the parent, and would then list nothing.
    appendUnlisted(sound);
    sound->ParentLayer(shared_from_this());
}

std::shared_ptr<SoundClip> SoundLayer::getSoundByName(const std::string& name) const {
    // With duplicate names the clip listed first wins.
    for (const auto& sound : sounds)
        if (sound && sound->Clip() && sound->Clip()->name() == name) return sound;
    return nullptr;
}

bool SoundLayer::hasSound(const std::shared_ptr<SoundClip>& sound) const {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

bool SoundLayer::hasSound(const std::string& name) const { return getSoundByName(name) != nullptr; }

bool SoundLayer::isActive() const {
    // Uses current() because getInstance() would build a manager just to answer the question.
    std::shared_ptr<SoundManager> manager = SoundManager::current();
    return manager && manager->listsLayer(*this);
}

void SoundLayer::removeSound(const SoundClip& sound) {
    auto it = std::find_if(sounds.begin(), sounds.end(), [&](const auto& s) { return s.get() == &sound; });
    if (it != sounds.end()) sounds.erase(it);
}

void SoundLayer::appendUnlisted(const std::shared_ptr<SoundClip>& sound) {
    if (!hasSound(sound)) sounds.push_back(sound);
}

}  // namespace OskUtils::Sound
