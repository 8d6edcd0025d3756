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
};

}  // namespace engine
