#pragma once
#include <functional>

#include "engine/Core/Math.h"
#include "engine/Tween/TweenCore.h"

namespace engine {

// Travels to `end` while hopping `count` times, each hop a parabola `height` high (along
// world up) over an equal share of the way.
class JumpTween : public TweenCore {
public:
    JumpTween(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float height, int count)
        : get_(std::move(get)), set_(std::move(set)), end_(end), height_(height), count_(count < 1 ? 1 : count) {}

protected:
    void begin() override { start_ = get_(); }
    void apply(float e, int loop) override;

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    Vector3 start_, end_;
    float height_;
    int count_;
};

}  // namespace engine
