#pragma once
#include "engine/Audio/AudioDevice.h"
#include "engine/Core/Subsystem.h"

namespace engine {

// The world's hook into the sound output: starts opening the device when the world starts
// (without waiting for it; the output choice is reported once it is open), stops the
// mixing while the application is in the background without leave to run there and
// while nothing sounds, and moves an unheard device on with the frames.
class AudioSystem : public Subsystem {
public:
    AudioSystem();
    static AudioSystem* instance();  // the current world's, if it has one

    AudioDevice& device() { return AudioDevice::get(); }

    void advance(double dt) override;
    // The output mixes on its own thread; an unheard one catches up on the next frame.
    double idleFor() const override;

private:
    double lastAdvance_ = -1;
};

}  // namespace engine
