/*
 * Ties the sound manager to this component's lifetime: destroying any one instance resets it for
 * everyone.
 */
#include "framework/Sound/SoundManagerEventProccessor.h"

#include "engine/Scene/ComponentRegistry.h"
#include "framework/Sound/SoundManager.h"

namespace OskUtils::Sound {

REGISTER_COMPONENT(SoundManagerEventProccessor);

void SoundManagerEventProccessor::onDestroy() { SoundManager::reset(); }

}  // namespace OskUtils::Sound
