/*
 * Looks up a clip on the VOICE layer whose name equals the scene object's name, plays it, and
 * keeps the resulting sound so that leaving the object can stop it. Pointer callbacks and the
 * optional mouse event component both end in sayName and stopSaying. Until start has fetched the
 * manager, sayName does nothing.
 */
#include "framework/Sound/NameSayer.h"

#include <exception>

#include "engine/Scene/ComponentRegistry.h"
#include "framework/Data/SaveDataManager.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Sound/AudibleSound.h"
#include "framework/Sound/SoundLayer.h"
#include "framework/Sound/SoundManager.h"

namespace OskUtils::Sound {

REGISTER_COMPONENT(NameSayer);

void NameSayer::start() {
    sManager = SoundManager::getInstance();
    // Applies the saved voice volume to the whole layer, so other clips on it are affected too.
    sManager->setLayerVolume(SoundManager::VOICE, Data::SaveDataManager::getInstance().voiceVolume());
    if (auto* events = getComponent<Events::MouseEventSystem>())
        events->MouseEvent.add(*this, [this](engine::GameObject* target, Events::MouseEventType t) { mouseEvent(target, t); });
}

void NameSayer::mouseEnter(engine::PointerEventData&) { sayName(); }

void NameSayer::mouseExit(engine::PointerEventData&) { stopSaying(); }

void NameSayer::mouseEvent(engine::GameObject*, Events::MouseEventType eventType) {
    if (eventType == Events::MouseEventType::ENTER) sayName();
    else if (eventType == Events::MouseEventType::EXIT && playingSound && playingSound->isPlaying()) stopSaying();
}

void NameSayer::sayName() {
    if (!sManager) return;
    try {
        // The match is exact: an object named "Door" needs a clip named "Door".
        std::shared_ptr<SoundLayer> voice = sManager->getLayerByName(SoundManager::VOICE);
        // Without a clip of this name the manager warns about the missing clip.
        playingSound = sManager->Play(voice ? voice->getSoundByName(gameObject().name()) : nullptr);
    } catch (const std::exception&) {
        // A name that cannot be said is no reason to disturb the screen.
    }
}

void NameSayer::stopSaying() {
    // Null after a refused play or an earlier stop, so a repeated exit does nothing.
    if (!playingSound) return;
    playingSound->Stop();
    playingSound = nullptr;
}

}  // namespace OskUtils::Sound
