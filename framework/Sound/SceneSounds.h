#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Sound {

// Registers a scene's clips on one layer of the sound manager when the scene starts
// (the voices that its name sayers look up, for instance).
class SceneSounds : public engine::Component {
public:
    std::string layer = "VOICE";
    std::vector<std::shared_ptr<engine::AudioClip>> clips;

    static void reflect(engine::Fields<SceneSounds>& f) { f.field("layer", &SceneSounds::layer).field("clips", &SceneSounds::clips); }

    void awake() override;
};

}  // namespace OskUtils::Sound
