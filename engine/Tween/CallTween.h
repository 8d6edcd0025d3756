#pragma once
#include <functional>

#include "engine/Tween/TweenCore.h"

namespace engine {

// Nothing to animate: it only waits for its delay and then completes (a delayed call,
// or a callback in a sequence).
class CallTween : public TweenCore {
public:
    explicit CallTween(std::function<void()> fn) { onComplete = std::move(fn); }

protected:
    void apply(float, int) override {}
};

}  // namespace engine
