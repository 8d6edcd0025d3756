/*
 * Maps a position in seconds to a pass and a progress within it, then has the derived class show
 * the eased value. Frame steps, sequences and completing a finite tween all go through goTo. The
 * start values are taken once, before the first value is shown, and kept through rewinds.
 */
#include "engine/Tween/TweenCore.h"

#include <cmath>

#include "engine/Platform/Console.h"

namespace engine {

double TweenCore::totalTime() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + std::max(duration, 0.0) * loops;
}

void TweenCore::setTarget(const Object& target, const Object& owner) {
    target_ = target.liveness();
    targetId_ = target.instanceId();
    ownerId_ = owner.instanceId();
}

void TweenCore::goTo(double p) {
    if (!isActive()) return;
    if (!targetAlive()) {
        killed_ = true;  // the target is gone: end without a word
        ended();
        return;
    }
    position_ = p;
    double q = p - delay;
    // Still in the delay, or put back there by a sequence; clearing reported_ lets completion run
    // again on the next pass.
    if (q < 0) {
        if (started_) {
            applyAt(0, 0);
            rewound();
        }
        loop_ = 0;
        reported_ = false;
        return;
    }
    if (!started_) {
        started_ = true;
        begin();
    }
    // A tween without length is past its end at once, which also keeps the divisions below from
    // dividing by zero.
    bool past = duration <= 0 || (loops >= 0 && q >= duration * loops);
    int k;
    double t;
    if (past) {
        k = std::max(loops, 1) - 1;
        t = 1;
    } else {
        // With a duration of 2, q = 5 gives pass 2 at progress 0.5.
        k = int(std::floor(q / duration));
        t = (q - k * duration) / duration;
    }
    if (k > loop_) {
        applyAt(1, loop_);  // finish the pass it was in
        // A yoyo pass plays back from where the last one ended, so nothing is put back.
        if (loopType != LoopType::Yoyo) loopRestarted();
    }
    loop_ = k;
    applyAt(t, k);
    if (past) finish();
    else reported_ = false;
}

void TweenCore::applyAt(double t, int loop) {
    // Mirrored before easing, so the way back retraces the same curve: 0.25 becomes 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    apply(easeValue(ease, float(t)), loop);
}

void TweenCore::finish() {
    if (reported_) return;
    reported_ = true;
    // A nested tween stays active, since its sequence may play it again.
    if (!parent) {
        finished_ = true;
        ended();
    }
    if (!onComplete) return;
    try {
        // Runs after the tween is marked finished, so a kill from the handler does nothing.
        onComplete();
    } catch (...) {
        Console::logException(std::current_exception());
    }
}

void TweenCore::kill(bool complete) {
    if (!isActive()) return;
    if (complete && targetAlive()) {
        if (loops >= 0) {
            goTo(totalTime());
        } else {
            // An endless tween completes at the end of the pass it is in.
            if (!started_) {
                started_ = true;
                begin();
            }
            applyAt(1, loop_);
            finish();
        }
    }
    // A completed tween stops here unless it is nested, in which case it is still active and is
    // killed below.
    if (!isActive()) return;
    killed_ = true;
    ended();
}

void TweenCore::rewind() {
    if (!isActive()) return;
    if (started_) {
        applyAt(0, 0);
        rewound();
    }
    position_ = 0;
    loop_ = 0;
    reported_ = false;
    playing = false;
}

}  // namespace engine
