#pragma once
#include <functional>
#include <optional>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Scene/Fields.h"

namespace engine {
class ParticleSystem;
}

namespace OskUtils::Events {

class ParticleSystemEvent;

using ParticlySystemDoneDelegate = std::function<void(ParticleSystemEvent& target)>;

// Tells when the particle effect on its object is done: all its particles are gone, or
// it has run for maxLifeTime seconds and is stopped. Once per play of the effect.
class ParticleSystemEvent : public engine::Component {
public:
    engine::Event<ParticleSystemEvent&> ParticleSystemDone;
    float maxLifeTime = -1;  // seconds; -1: no limit

    static void reflect(engine::Fields<ParticleSystemEvent>& f) {
        f.field("maxLifeTime", &ParticleSystemEvent::maxLifeTime);
    }

    engine::ParticleSystem* attachedParticleSystem();
    bool dispatchedDone() const { return dispatchedDone_; }

    // Drops every handler and arms the event again, for reuse of pooled effects.
    virtual void ResetEvent();

    void awake() override;
    void update() override;

private:
    void done();

    std::optional<double> startTime;  // game time the limited play began (the first frame's time is 0)
    bool dispatchedDone_ = false;
    // Stopped at maxLifeTime: the particles still flying out their lives are the same play.
    bool stoppedAtLimit = false;
    engine::Ref<engine::ParticleSystem> pSystem;
};

}  // namespace OskUtils::Events
