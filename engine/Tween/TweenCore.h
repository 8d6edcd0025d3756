#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/Core/Object.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/LoopType.h"

namespace engine {

class SequenceCore;

// The timeline of one tween: a delay, then `loops` passes of `duration` seconds (or
// endless ones), each eased; what it animates is up to the derived class. Shared between
// the tween manager (or a sequence) and the handles that users keep.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    double delay = 0;
    double duration = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool playing = true;
    std::function<void()> onComplete;
    SequenceCore* parent = nullptr;  // set while nested in a sequence, which then drives it

    bool isActive() const { return !finished_ && !killed_; }
    bool isComplete() const { return finished_; }
    bool started() const { return started_; }
    double position() const { return position_; }
    double totalTime() const;  // delay and every loop; infinite for endless loops

    // What it animates: its liveness (empty for a tween of plain functions), and the
    // scene object that the target belongs to (itself when the target is an object).
    void setTarget(const Object& target, const Object& owner);
    bool targetAlive() const { return !target_ || target_->alive; }
    bool targets(uint64_t objectId) const { return target_ && (objectId == targetId_ || objectId == ownerId_); }

    void advance(double dt) { goTo(position_ + dt); }
    // Puts the timeline at `p` seconds from the start (the delay included).
    void goTo(double p);
    // Ends it; with `complete` it first goes to its end and reports completion.
    void kill(bool complete);
    // Back to the very start, paused.
    void rewind();

    // Swaps start and end: the given end becomes the start, applied at once.
    virtual void makeFrom() {}

protected:
    // Take the start values (once, when the delay is over).
    virtual void begin() {}
    // Show eased progress `e` of loop `loop`.
    virtual void apply(float e, int loop) = 0;
    // A restart or incremental loop begins (sequences put their tweens back).
    virtual void loopRestarted() {}
    // Back to before the start (sequences put their tweens back).
    virtual void rewound() {}
    // It will run no more (sequences end their tweens).
    virtual void ended() {}

    bool started_ = false;

private:
    void applyAt(double t, int loop);
    void finish();

    double position_ = 0;
    int loop_ = 0;
    bool finished_ = false;
    bool killed_ = false;
    bool reported_ = false;  // completion reported since it last passed its end
    std::shared_ptr<Liveness> target_;
    uint64_t targetId_ = 0, ownerId_ = 0;
};

}  // namespace engine
