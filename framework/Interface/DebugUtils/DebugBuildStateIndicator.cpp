#include "framework/Interface/DebugUtils/DebugBuildStateIndicator.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Data/SaveDataManager.h"
#include "framework/Data/SettingsFactory.h"
#include "framework/Interface/DebugUtils/DebugBuildGameEndState.h"
#include "framework/Sound/SoundManager.h"

namespace OskUtils::Interface::DebugUtils {

void DebugBuildStateIndicator::start() {
    if (firstConstruct) {
        firstConstruct = false;
        bringUpSettings();
    }
    showLastState();
}

void DebugBuildStateIndicator::bringUpSettings() {
    // The reference can be set once per process; a scene reached after start-up keeps it.
    if (!Data::SettingsFactory::Settings()) Data::SettingsFactory::SetSettingsReference(Data::SaveDataManager::getInstance());
    const Data::ISettings& settings = *Data::SettingsFactory::Settings();
    // Nothing has built the sound manager this early, so the layers are made here to carry the volumes.
    std::shared_ptr<Sound::SoundManager> sounds = Sound::SoundManager::getInstance();
    sounds->setLayerVolume(Sound::SoundManager::BACKGROUND, settings.backgroundVolume());
    sounds->setLayerVolume(Sound::SoundManager::SFX, settings.sfxVolume());
    sounds->setLayerVolume(Sound::SoundManager::VOICE, settings.voiceVolume());
}

engine::Color DebugBuildStateIndicator::colorFor(int state) {
    return state == 1 ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
}

void DebugBuildStateIndicator::showLastState() {
    int state = DebugBuildGameEndState::lastState;
    if (state == DebugBuildGameEndState::NO_RESULT) return;
    if (!sRenderer) {
        engine::Console::logError(gameObject().name() + ": DebugBuildStateIndicator.sRenderer is not set", this);
        return;
    }
    sRenderer->color = colorFor(state);
}

REGISTER_COMPONENT(DebugBuildStateIndicator);

}  // namespace OskUtils::Interface::DebugUtils
