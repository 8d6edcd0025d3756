/*
 * Builds the whole shake up front as a path of offsets, then blends between neighbouring points as
 * progress runs along it. The same seed and settings give the same path.
 */
#include "engine/Tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/Tween/TweenMath.h"

namespace engine {

ShakeTween::ShakeTween(std::function<Vector3()> get, std::function<void(Vector3)> set, double duration, Settings s,
                       uint64_t seed)
    : get_(std::move(get)), set_(std::move(set)) {
    this->duration = duration;
    ease = Ease::Linear;
    // A vibrato of 10 over 0.5 seconds gives 5 swings, and 7 points with the zero at each end.
    int swings = std::max(2, int(s.vibrato * duration));
    float spread = std::clamp(s.randomness, 0.0f, 180.0f) * DEG2RAD;
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<float> angle(-spread, spread);
    auto amount = [&] { return spread > 0 ? std::cos(angle(random)) : 1.0f; };
    path_.push_back({});
    for (int k = 0; k < swings; ++k) {
        float side = k % 2 == 0 ? 1.0f : -1.0f;
        // With 5 swings the factors are 1, 0.8, 0.6, 0.4 and 0.2.
        float fade = s.fadeOut ? float(swings - k) / float(swings) : 1.0f;
        float ax = amount(), ay = amount(), az = amount();
        path_.push_back(Vector3{s.strength.x * ax, s.strength.y * ay, s.strength.z * az} * (side * fade));
    }
    path_.push_back({});
}

void ShakeTween::apply(float e, int) {
    float along = std::clamp(e, 0.0f, 1.0f) * float(path_.size() - 1);
    // At e = 1 with 7 points, along is 6 but i stays 5, so i + 1 is still in range and the blend
    // lands on the closing zero.
    size_t i = std::min(size_t(along), path_.size() - 2);
    Vector3 offset = tweenmath::blend(path_[i], path_[i + 1], along - float(i));
    set_(start_ + offset);
}

}  // namespace engine
