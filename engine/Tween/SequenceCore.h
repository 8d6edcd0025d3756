#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Tween/TweenCore.h"

namespace engine {

// A timeline of tweens, each placed at a time of its own; the sequence plays them as one
// tween (with its own delay, loops, easing and completion). A nested tween's completion
// and a callback run each time the sequence passes their end going forwards.
class SequenceCore : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // Places `tween` at `at` seconds; it leaves the manager's hands. A tween with endless
    // loops plays once here.
    void insert(double at, std::shared_ptr<TweenCore> tween);
    double end() const { return duration; }
    void extendTo(double t) { duration = std::max(duration, t); }
    double lastStart() const { return lastStart_; }
    // Every tween nested in it, at any depth.
    void collect(std::vector<std::shared_ptr<TweenCore>>& out) const;

protected:
    void apply(float e, int loop) override;
    void loopRestarted() override { putBack(); }
    void rewound() override { putBack(); }
    void ended() override;

private:
    struct Entry {
        double at;
        std::shared_ptr<TweenCore> tween;
    };
    void moveTo(double t);
    void putBack();

    std::vector<Entry> entries_;  // by start time, then by order of adding
    double cursor_ = -1;          // where the nested tweens were last put
    double lastStart_ = 0;
};

}  // namespace engine
