/*
 * Blends in a straight line and adds one arch of extra y for each hop.
 */
#include "engine/Tween/JumpTween.h"

#include <cmath>

#include "engine/Tween/TweenMath.h"

namespace engine {

void JumpTween::apply(float e, int loop) {
    using namespace tweenmath;
    Vector3 from = start_, to = end_;
    if (loop > 0 && loopType == LoopType::Incremental) {
        Vector3 change = end_ - start_;
        from = start_ + change * float(loop);
        to = from + change;
    }
    Vector3 p = blend(from, to, e);
    float hops = e * float(count_);
    // With 2 hops, e = 0.25 gives within = 0.5 and the full height; e = 1 gives 0.
    float within = hops - std::floor(hops);
    p.y += 4 * height_ * within * (1 - within);
    set_(p);
}

}  // namespace engine
