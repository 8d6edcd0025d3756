#pragma once
#include <memory>
#include <string>

#include "engine/Core/Event.h"

namespace engine {

// A named output group with its own volume; every source routed to it sounds at its own
// volume times the group's. Groups are resources ("Audio/Music" reads
// Resources/Audio/Music.json: {"name": "Music", "volume": 0.8}) shared by path, or made
// in code by name.
class AudioMixerGroup {
public:
    static std::shared_ptr<AudioMixerGroup> load(const std::string& path);
    // The group made in code under this name while something holds it, else a new one at
    // full volume. Its path is the name, so copies of objects find it again.
    static std::shared_ptr<AudioMixerGroup> named(const std::string& name);

    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    float volume() const { return volume_; }
    // Clamped to [0, 1]; the routed sources follow at once.
    void setVolume(float volume);

    Event<> volumeChanged;

private:
    std::string path_, name_;
    float volume_ = 1.0f;
};

}  // namespace engine
