/*
 * Turns each chained call into a placement on the shared SequenceCore and returns the same handle.
 * An empty handle ignores the call.
 */
#include "engine/Tween/Sequence.h"

#include <memory>

#include "engine/Tween/CallTween.h"
#include "engine/Tween/SequenceCore.h"

namespace engine {

namespace {
// The cast is unchecked, so a Sequence must be built on a SequenceCore.
SequenceCore* timeline(const std::shared_ptr<TweenCore>& core) { return static_cast<SequenceCore*>(core.get()); }
}  // namespace

Sequence& Sequence::append(const Tween& tween) {
    if (core_) timeline(core_)->insert(timeline(core_)->end(), tween.core());
    return *this;
}

Sequence& Sequence::join(const Tween& tween) {
    // The last start may be a callback's, as those are inserted like tweens.
    if (core_) timeline(core_)->insert(timeline(core_)->lastStart(), tween.core());
    return *this;
}

Sequence& Sequence::insert(double at, const Tween& tween) {
    if (core_) timeline(core_)->insert(at, tween.core());
    return *this;
}

Sequence& Sequence::appendInterval(double seconds) {
    // Moves only the end: a later join still goes beside the last tween, while append waits out
    // the gap.
    if (core_ && seconds > 0) timeline(core_)->extendTo(timeline(core_)->end() + seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (core_) timeline(core_)->insert(timeline(core_)->end(), std::make_shared<CallTween>(std::move(fn)));
    return *this;
}

Sequence& Sequence::insertCallback(double at, std::function<void()> fn) {
    if (core_) timeline(core_)->insert(at, std::make_shared<CallTween>(std::move(fn)));
    return *this;
}

}  // namespace engine
