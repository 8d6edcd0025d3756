/*
 * Hands the clips set on the component to the sound manager during awake, leaving out null
 * entries.
 */
#include "framework/Sound/SceneSounds.h"

#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Sound/SoundManager.h"

namespace OskUtils::Sound {

REGISTER_COMPONENT(SceneSounds);

void SceneSounds::awake() {
    std::shared_ptr<SoundManager> manager = SoundManager::getInstance();
    // Checked first because addSounds accepts an unknown layer name and would return clips without
    // a layer, which Play refuses.
    if (!manager->getLayerByName(layer)) {
        engine::Console::logError("SceneSounds on '" + gameObject().path() + "': there is no sound layer '" + layer + "'", this);
        return;
    }
    std::vector<std::shared_ptr<engine::AudioClip>> found;
    for (const auto& clip : clips)
        if (clip) found.push_back(clip);  // a missing file was reported when it was read
    manager->addSounds(found, layer);
}

}  // namespace OskUtils::Sound
