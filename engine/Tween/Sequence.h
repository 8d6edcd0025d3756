#pragma once
#include <functional>

#include "engine/Tween/Tween.h"

namespace engine {

// Tweens one after another (or together) as one tween:
//   Tweens::sequence().append(moveIn).join(fadeIn).appendInterval(1).append(moveOut);
// Tweens handed to a sequence are driven by it alone.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}

    // After everything so far.
    Sequence& append(const Tween& tween);
    // At the same time as the tween added last.
    Sequence& join(const Tween& tween);
    Sequence& insert(double at, const Tween& tween);
    Sequence& appendInterval(double seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(double at, std::function<void()> fn);
};

}  // namespace engine
