#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Tween/TweenCore.h"

namespace engine {

// Shakes a value about where it stood and brings it back there exactly. The shake
// swings back and forth max(2, vibrato × duration) times; on each axis a swing reaches
// strength × cos(φ) with φ drawn from ±randomness degrees (0: always the full strength,
// 180: anything), and with fade-out the swings shrink evenly towards the end.
class ShakeTween : public TweenCore {
public:
    struct Settings {
        Vector3 strength;
        int vibrato = 10;
        float randomness = 90;
        bool fadeOut = true;
    };

    ShakeTween(std::function<Vector3()> get, std::function<void(Vector3)> set, double duration, Settings s,
               uint64_t seed);

protected:
    void begin() override { start_ = get_(); }
    void apply(float e, int loop) override;

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    Vector3 start_;
    std::vector<Vector3> path_;  // offsets from the start, beginning and ending at zero
};

}  // namespace engine
