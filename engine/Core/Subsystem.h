#pragma once

namespace engine {

// A device or simulation that takes part in the frame (input, physics, tweens, drawing,
// audio, video). Each hook runs at its place in World::step.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void sampleInput() {}
    virtual void fixedStep(double /*dt*/) {}
    virtual void advance(double /*dt*/) {}
    virtual void render() {}
    virtual void endFrame() {}
    // Seconds from now until this subsystem has work again if no input comes: 0 when the
    // next frame needs it, infinity when nothing is scheduled. A still loop sleeps on it.
    virtual double idleFor() const { return 0; }
};

}  // namespace engine
