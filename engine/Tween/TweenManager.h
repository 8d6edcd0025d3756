#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/Core/Subsystem.h"
#include "engine/Tween/TweenCore.h"

namespace engine {

class Object;
class World;

// Runs the world's tweens once per frame, after the routines, on scaled time (or on
// unscaled time for the tweens that ask for it). Made on first use.
class TweenManager : public Subsystem {
public:
    explicit TweenManager(World& world) : world_(world) {}
    ~TweenManager() override;

    static TweenManager& of(World& world);
    static TweenManager* find(const World& world);

    void advance(double dt) override;
    // Busy while a tween plays (its delay included).
    double idleFor() const override;

    // Starts running `tween` (from this frame's advance when added before it).
    void add(std::shared_ptr<TweenCore> tween);
    // The running tweens (nested ones included) whose target is `target`, or an object
    // or component of it.
    std::vector<std::shared_ptr<TweenCore>> tweensOf(const Object& target) const;
    std::vector<std::shared_ptr<TweenCore>> all() const;
    size_t activeCount() const;

    // Seeds for shakes, from one generator so that runs repeat.
    uint64_t nextSeed() { return random_(); }
    void setSeed(uint64_t seed) { random_.seed(seed); }

private:
    World& world_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::mt19937_64 random_{20240601};
};

}  // namespace engine
