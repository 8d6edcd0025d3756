#pragma once
#include <string>

namespace OskUtils::Data {

// What the settings need of the sound manager: setting the volume of a named layer
// ("BACKGROUND", "SFX", "VOICE").
class ISoundLayerVolumes {
public:
    virtual ~ISoundLayerVolumes() = default;
    virtual void setLayerVolume(const std::string& layerName, float volume) = 0;
};

}  // namespace OskUtils::Data
