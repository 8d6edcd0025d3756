#pragma once
#include "engine/Scene/Fields.h"
#include "framework/Events/ParticleSystemEvent.h"

namespace OskUtils::Visual {

// Removes a particle effect's object once the effect is done: spawn the effect from a
// template and forget it.
class ParticleSystemCleaner : public Events::ParticleSystemEvent {
public:
    static void reflect(engine::Fields<ParticleSystemCleaner>& f) { f.base<Events::ParticleSystemEvent>(); }

    // For a pooled effect: drops every handler, arms the event and listens again.
    void ResetEvent() override;

    void awake() override;

private:
    void listen();
};

}  // namespace OskUtils::Visual
