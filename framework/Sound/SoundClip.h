#pragma once
#include <memory>
#include <string>

#include "engine/Audio/AudioClip.h"

namespace OskUtils::Sound {

class AudibleSound;
class SoundLayer;

// One registration of an audio clip on a layer, with a volume relative to the layer's.
class SoundClip : public std::enable_shared_from_this<SoundClip> {
public:
    explicit SoundClip(std::shared_ptr<engine::AudioClip> clip);

    const std::shared_ptr<engine::AudioClip>& Clip() const { return _clip; }

    const std::shared_ptr<SoundLayer>& ParentLayer() const { return _parentLayer; }
    // Moves the clip from its old layer's list into the new layer's.
    void ParentLayer(const std::shared_ptr<SoundLayer>& layer);

    float RelativeVolume() const { return _relativeVolume; }
    void RelativeVolume(float volume);

    // The audio clip's name ("" without one) and length in seconds.
    std::string Name() const;
    double Length() const;

    // Plays on the manager's default player object; none when the clip has no layer.
    std::shared_ptr<AudibleSound> Play();

private:
    std::shared_ptr<engine::AudioClip> _clip;
    std::shared_ptr<SoundLayer> _parentLayer;
    float _relativeVolume = 1.0f;
};

}  // namespace OskUtils::Sound
