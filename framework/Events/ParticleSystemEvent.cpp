/*
 * Polls the particle effect in update and raises the done event when it dies out or reaches its
 * time limit. dispatchedDone_ holds back a second report and is cleared when the effect is alive
 * again, unless stoppedAtLimit marks what is alive as the rest of a reported play.
 */
#include "framework/Events/ParticleSystemEvent.h"

#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Console.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Scene/ComponentRegistry.h"

namespace OskUtils::Events {

REGISTER_COMPONENT(ParticleSystemEvent);

engine::ParticleSystem* ParticleSystemEvent::attachedParticleSystem() {
    // Looked up on first use, and again if the cached system has been destroyed.
    if (!pSystem) pSystem = getComponent<engine::ParticleSystem>();
    return pSystem.get();
}

void ParticleSystemEvent::awake() {
    engine::ParticleSystem* ps = attachedParticleSystem();
    if (!ps) {
        engine::Console::logWarning("ParticleSystemEvent without a particle system (" + gameObject().name() + ")", this);
        return;
    }
    // An effect that waits to be played has nothing to report yet.
    if (!ps->playOnStart) dispatchedDone_ = true;
}

void ParticleSystemEvent::ResetEvent() {
    ParticleSystemDone.clear();
    dispatchedDone_ = false;
}

void ParticleSystemEvent::update() {
    engine::ParticleSystem* ps = attachedParticleSystem();
    if (!ps) return;
    if (ps->isPlaying()) stoppedAtLimit = false;  // played again: a new play
    if (!ps->isAlive()) stoppedAtLimit = false;
    if (ps->isAlive() && !stoppedAtLimit) dispatchedDone_ = false;

    if (maxLifeTime != -1) {
        double now = engine::Time::time();
        // The clock starts at the first update that finds the effect not stopped, and the reset
        // below lets the next play start its own.
        if (!startTime && !ps->isStopped()) startTime = now;
        // Frame times are sums of steps: a limit of whole frames may come out a hair short.
        if (now - startTime.value_or(0) + 1e-6 >= maxLifeTime) {
            bool raise = !dispatchedDone_;
            dispatchedDone_ = true;
            startTime.reset();
            if (ps->isAlive()) stoppedAtLimit = true;
            ps->stop();
            if (raise) done();
            return;
        }
    }

    if (!ps->isAlive() && !ps->isPaused() && !dispatchedDone_) {
        ps->stop();
        // Set before the handlers run, so one that calls ResetEvent leaves the event armed.
        dispatchedDone_ = true;
        done();
    }
}

void ParticleSystemEvent::done() { ParticleSystemDone.invoke(*this); }

}  // namespace OskUtils::Events
