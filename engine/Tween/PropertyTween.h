#pragma once
#include <functional>

#include "engine/Tween/TweenCore.h"
#include "engine/Tween/TweenMath.h"

namespace engine {

// Runs a value from where it stands when the delay ends to `end`, through a getter and a
// setter.
template <class V>
class PropertyTween : public TweenCore {
public:
    PropertyTween(std::function<V()> get, std::function<void(V)> set, V end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    // Lets the end depend on the start (a turn the short way round).
    std::function<V(V start, V end)> adjustEnd;

    void makeFrom() override {
        if (started_ || !targetAlive()) return;
        start_ = end_;
        end_ = get_();
        fixedStart_ = true;
        set_(start_);
    }

protected:
    void begin() override {
        if (!fixedStart_) start_ = get_();
        if (adjustEnd) end_ = adjustEnd(start_, end_);
    }

    void apply(float e, int loop) override {
        using namespace tweenmath;
        if (loop == 0 || loopType != LoopType::Incremental) {
            set_(blend(start_, end_, e));
            return;
        }
        V change = minus(end_, start_);
        V from = plus(start_, times(change, float(loop)));
        set_(blend(from, plus(from, change), e));
    }

private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V start_{}, end_;
    bool fixedStart_ = false;
};

}  // namespace engine
