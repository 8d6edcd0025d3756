/*
 * Runs coroutines in slices: start registers one and runs it to its first wait, and the two frame
 * phases resume those whose wait is over. The awaiters store the wait in the coroutine's promise,
 * where ready and idleFor read it. When a resumed routine ends, finish frees its frame and reports
 * its exception, then the routines awaiting it go on. Frames are destroyed only while suspended,
 * and the done flag marks states whose handle must no longer be used.
 */
#include "engine/Core/Routine.h"

#include <algorithm>
#include <limits>

#include <algorithm>
#include <stdexcept>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Console.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The coroutine held so far would leak if its handle were merely overwritten.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : routines_)
        if (!s->done && s->handle) {
            s->handle.destroy();
            s->done = true;
        }
}

std::shared_ptr<RoutineState> RoutineScheduler::start(const Component& owner, Routine routine) {
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.release();
    s->owner = &owner;
    s->ownerAlive = owner.liveness();
    s->scheduler = this;
    // The awaiters find the scheduler through this pointer, so it must be set before the first
    // resume.
    s->handle.promise().state = s.get();
    routines_.push_back(s);
    resume(s);
    return s;
}

void RoutineScheduler::stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done) return;
    // A running coroutine can't be destroyed, so the request is only noted; resume finishes it at
    // its next suspension.
    if (s->running) {
        s->stopRequested = true;
        return;
    }
    s->handle.destroy();
    s->handle = {};
    s->done = true;
}

void RoutineScheduler::stopAllOf(const Component* owner) {
    // Destroying a frame runs the destructors of its locals, which may start routines; the copy
    // keeps the iteration valid.
    auto snapshot = routines_;
    for (auto& s : snapshot)
        if (s->owner == owner) stop(s);
}

size_t RoutineScheduler::count() const {
    return size_t(std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->done; }));
}

bool RoutineScheduler::ready(const RoutineState& s, bool endOfFrame) const {
    const RoutineWait& w = s.handle.promise().wait;
    if (endOfFrame) return w.kind == RoutineWait::Kind::EndOfFrame;
    uint64_t frame;
    double scaled, real;
    now(frame, scaled, real);
    if (w.kind == RoutineWait::Kind::EndOfFrame) return false;
    if (w.kind == RoutineWait::Kind::Child) {
        auto child = w.child.lock();
        // An expired child counts as ended. This comes before the frame check, so a waiter can go
        // on in the frame its child ended.
        return !child || child->done;
    }
    // A wait begun in this frame can't end in it, so even a wait of 0 seconds yields until the
    // next frame.
    if (frame <= w.sinceFrame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        // The margin absorbs rounding in the summed clock, which could otherwise delay the routine
        // by a whole frame.
        case RoutineWait::Kind::ScaledTime: return scaled + 1e-9 >= w.until;
        case RoutineWait::Kind::RealTime: return real + 1e-9 >= w.until;
        case RoutineWait::Kind::Predicate: return w.predicate();
        default: return true;
    }
}

void RoutineScheduler::resumePhase(bool endOfFrame) {
    // Resumed routines may start others and grow the list. The copy keeps the loop valid, and the
    // newcomers are not visited in this pass.
    auto snapshot = routines_;
    for (auto& s : snapshot) {
        if (s->done) continue;
        if (!s->ownerAlive->alive) {
            stop(s);
            continue;
        }
        if (ready(*s, endOfFrame)) resume(s);
    }
    std::erase_if(routines_, [](auto& s) { return s->done; });
}

double RoutineScheduler::idleFor(double timeScale) const {
    uint64_t frame;
    double scaled, real;
    now(frame, scaled, real);
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& s : routines_) {
        if (s->done) continue;
        const RoutineWait& w = s->handle.promise().wait;
        switch (w.kind) {
            // A routine that awaits another is due when that one is.
            case RoutineWait::Kind::Child: break;
            case RoutineWait::Kind::ScaledTime:
                // Converts game time to real time: 2 seconds left at a scale of 0.5 take 4. At
                // scale 0 the wait never comes due, so it doesn't count.
                if (timeScale > 0) soonest = std::min(soonest, std::max(0.0, (w.until - scaled) / timeScale));
                break;
            case RoutineWait::Kind::RealTime: soonest = std::min(soonest, std::max(0.0, w.until - real)); break;
            default: return 0;
        }
    }
    return soonest;
}

void RoutineScheduler::resumeFrame() { resumePhase(false); }
void RoutineScheduler::resumeEndOfFrame() { resumePhase(true); }

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& s) {
    s->running = true;
    s->handle.resume();
    s->running = false;
    // done() is also true after an exception, since the promise catches it and the coroutine then
    // stops at its final suspension.
    if (s->handle.done() || s->stopRequested) {
        finish(s);
        resumeWaitersOf(s);
    }
}

void RoutineScheduler::resumeWaitersOf(const std::shared_ptr<RoutineState>& child) {
    // A routine that awaits another goes on in the same frame the other one ends.
    auto snapshot = routines_;
    for (auto& s : snapshot) {
        // A routine already on the call stack must not be resumed again from within itself.
        if (s->done || s->running || !s->ownerAlive->alive) continue;
        const RoutineWait& w = s->handle.promise().wait;
        if (w.kind == RoutineWait::Kind::Child && w.child.lock() == child) resume(s);
    }
}

void RoutineScheduler::finish(const std::shared_ptr<RoutineState>& s) {
    // The promise lives in the coroutine frame, so the error must be copied out before destroy.
    std::exception_ptr error = s->handle.promise().error;
    s->handle.destroy();
    s->handle = {};
    s->done = true;
    if (!error) return;
    // The owner pointer may dangle by now, so it is followed only while its liveness flag is set.
    std::string where = s->ownerAlive->alive ? s->owner->gameObject().path() + " (" + s->owner->typeName() + ")"
                                             : std::string("a destroyed component");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Console::write(LogType::Exception, "in a routine of " + where + ": " + e.what());
    } catch (...) {
        Console::write(LogType::Exception, "in a routine of " + where + ": unknown exception");
    }
}

namespace detail {

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    RoutineWait w = std::move(*wait);
    delete wait;
    // Cleared so that the delete in await_resume does nothing after the wait was taken over here.
    wait = nullptr;
    if (!s) {  // stepped by hand, outside the scheduler
        h.promise().wait = std::move(w);
        return;
    }
    uint64_t frame;
    double scaled, real;
    s->scheduler->now(frame, scaled, real);
    w.sinceFrame = frame;
    // Turns a duration into a deadline: 2 seconds awaited at time 5 gives 7. Real-time waits do
    // the same on the real clock.
    if (w.kind == RoutineWait::Kind::ScaledTime) w.until += scaled;
    if (w.kind == RoutineWait::Kind::RealTime) w.until += real;
    h.promise().wait = std::move(w);
}

bool ChildAwaiter::await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    // Ownership moves into a local first, so the throw below still frees the child.
    Routine routine = Routine::adopt(child);
    child = {};
    if (!s) throw std::logic_error("a routine stepped by hand can't await another routine");
    std::shared_ptr<RoutineState> started = s->scheduler->start(*s->owner, std::move(routine));
    // The child already ran to its end inside start; returning false lets the parent go on without
    // suspending.
    if (started->done) return false;
    RoutineWait w(RoutineWait::Kind::Child);
    w.child = started;
    h.promise().wait = std::move(w);
    return true;
}

void HandleAwaiter::await_suspend(Routine::Handle h) {
    RoutineWait w(RoutineWait::Kind::Child);
    w.child = std::move(*target);
    delete target;
    target = nullptr;
    h.promise().wait = std::move(w);
}

}  // namespace detail
}  // namespace engine
