#pragma once
#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Sound {

// Sits on every object that plays sounds and runs their end-of-clip waits. When it goes
// (its object died, usually with the scene) the sound manager is dropped and rebuilt on
// next use.
class SoundManagerEventProccessor : public engine::Component {
public:
    static void reflect(engine::Fields<SoundManagerEventProccessor>&) {}
    void onDestroy() override;
};

}  // namespace OskUtils::Sound
