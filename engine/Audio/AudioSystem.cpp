#include "engine/Audio/AudioSystem.h"

#include "engine/Core/World.h"
#include "engine/Platform/Application.h"

namespace engine {

AudioSystem::AudioSystem() : device_(AudioDevice::get()) {}

AudioSystem* AudioSystem::instance() { return World::exists() ? World::current().subsystem<AudioSystem>() : nullptr; }

void AudioSystem::advance(double) {
    device_.setPaused(!Application::isFocused() && !Application::runInBackground());
    // Real time, like every other output: a sound does not slow down with the time scale.
    device_.advance(World::current().clock().unscaledDeltaTime());
}

}  // namespace engine
