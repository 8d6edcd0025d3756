#include "framework/Visual/ParticleSystemCleaner.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Visual {

REGISTER_COMPONENT(ParticleSystemCleaner);

void ParticleSystemCleaner::awake() {
    Events::ParticleSystemEvent::awake();
    listen();
}

void ParticleSystemCleaner::ResetEvent() {
    Events::ParticleSystemEvent::ResetEvent();
    listen();
}

void ParticleSystemCleaner::listen() {
    ParticleSystemDone.add(*this, [this](Events::ParticleSystemEvent&) {
        // A destroy is carried out at the end of the frame.
        world().destroy(gameObject());
    });
}

}  // namespace OskUtils::Visual
