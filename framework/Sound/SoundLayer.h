#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Event.h"

namespace OskUtils::Sound {

class SoundClip;

using VolumeDelegate = std::function<void(float newVolume)>;

// A named volume that every clip registered on it follows. Always held by a shared_ptr: its
// clips hold it too, so that a clip of a dropped manager still knows its (no longer managed)
// layer. The manager empties its layers' lists when it goes, which ends those cycles.
class SoundLayer : public std::enable_shared_from_this<SoundLayer> {
public:
    explicit SoundLayer(std::string name);
    // Copies the list; the clips keep whatever layer they had.
    SoundLayer(std::string name, const std::vector<std::shared_ptr<SoundClip>>& sounds);

    const std::string& Name() const { return _name; }
    float Volume() const { return _volume; }
    // Clamped to [0, 1]; the event is raised with the stored value even when unchanged.
    void Volume(float volume);

    // Appends the clip (once) and makes this layer its parent.
    void addSound(const std::shared_ptr<SoundClip>& sound);
    std::vector<std::shared_ptr<SoundClip>> getSoundList() const { return sounds; }
    std::shared_ptr<SoundClip> getSoundByName(const std::string& name) const;
    bool hasSound(const std::shared_ptr<SoundClip>& sound) const;
    bool hasSound(const std::string& name) const;

    // Whether the current sound manager lists this very layer.
    bool isActive() const;

    engine::Event<float> VolumeChangedEvent;

private:
    friend class SoundClip;
    friend class SoundManager;
    void removeSound(const SoundClip& sound);
    void appendUnlisted(const std::shared_ptr<SoundClip>& sound);

    std::string _name;
    float _volume = 1.0f;
    std::vector<std::shared_ptr<SoundClip>> sounds;
};

}  // namespace OskUtils::Sound
