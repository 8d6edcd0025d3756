#include "engine/Audio/AudioSystem.h"

#include <limits>

#include "engine/Core/World.h"
#include "engine/Platform/Application.h"

namespace engine {

AudioSystem::AudioSystem() { AudioDevice::openInBackground(); }

AudioSystem* AudioSystem::instance() { return World::exists() ? World::current().subsystem<AudioSystem>() : nullptr; }

void AudioSystem::advance(double) {
    // Until the device is open nothing can play; a sound asked for waits for it itself.
    if (!AudioDevice::opened()) return;
    AudioDevice& device = AudioDevice::get();
    device.setPaused(!Application::isFocused() && !Application::runInBackground());
    // Real time, like every other output: a sound does not slow down with the time scale,
    // nor stop while the loop sleeps through a still screen.
    const Clock& clock = World::current().clock();
    double seconds = clock.unscaledDeltaTime();
    if (!clock.isFixed()) {
        double now = clock.realtimeSinceStartup();
        if (lastAdvance_ >= 0) seconds = now - lastAdvance_;
        lastAdvance_ = now;
    }
    device.advance(seconds);
    device.restIfSilent(clock.realtimeSinceStartup());
}

double AudioSystem::idleFor() const { return std::numeric_limits<double>::infinity(); }

}  // namespace engine
