#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/Object.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineState;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, EndOfFrame, ScaledTime, RealTime, Predicate, Child };
    RoutineWait() = default;
    explicit RoutineWait(Kind k) : kind(k) {}
    Kind kind = Kind::NextFrame;
    uint64_t sinceFrame = 0;
    double until = 0;
    std::function<bool()> predicate;
    std::weak_ptr<RoutineState> child;
};

// The return type of a time-sliced routine: a C++20 coroutine that the world resumes
// once per frame. Start it with Component::startRoutine.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    // Takes over a coroutine released from another Routine.
    static Routine adopt(Handle h) { return Routine(h); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

struct RoutineState {
    Routine::Handle handle;
    const Component* owner = nullptr;
    std::shared_ptr<Liveness> ownerAlive;
    RoutineScheduler* scheduler = nullptr;
    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

// Weak handle to a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool isRunning() const {
        auto s = state_.lock();
        return s && !s->done;
    }
    explicit operator bool() const { return isRunning(); }
    std::shared_ptr<RoutineState> lock() const { return state_.lock(); }
    const std::weak_ptr<RoutineState>& weak() const { return state_; }
    bool operator==(const RoutineHandle& o) const { return state_.lock() == o.state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

// Runs every routine of a world. The frame resumes routines twice: after update and at
// the end of the frame.
class RoutineScheduler {
public:
    using Clock = std::function<void(uint64_t& frame, double& scaled, double& real)>;
    explicit RoutineScheduler(Clock clock) : clock_(std::move(clock)) {}
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    std::shared_ptr<RoutineState> start(const Component& owner, Routine routine);
    void stop(const std::shared_ptr<RoutineState>& state);
    void stopAllOf(const Component* owner);
    void resumeFrame();
    void resumeEndOfFrame();
    size_t count() const;
    // Seconds until a routine is due again (game-time waits at `timeScale`): 0 when one
    // waits for a frame or a condition, infinity when none waits for a time.
    double idleFor(double timeScale) const;

    void now(uint64_t& frame, double& scaled, double& real) const { clock_(frame, scaled, real); }

private:
    void resume(const std::shared_ptr<RoutineState>& s);
    void finish(const std::shared_ptr<RoutineState>& s);
    void resumeWaitersOf(const std::shared_ptr<RoutineState>& child);
    bool ready(const RoutineState& s, bool endOfFrame) const;
    void resumePhase(bool endOfFrame);

    Clock clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

// Awaitables. GCC 12 destroys the temporaries of a co_await expression a second time
// when the routine later ends, so an awaiter owns nothing by value: what it carries
// lives on the heap until the routine takes it over, and the awaiter's own destructor
// is trivial. For the same reason, a lambda handed to waitUntil must not capture by value
// inside the co_await expression; name it first (auto ready = waitUntil(...); co_await ready;).
namespace detail {
struct WaitAwaiter {
    RoutineWait* wait;  // taken over by the routine in await_suspend, else freed in await_resume
    bool await_ready() const { return wait->kind == RoutineWait::Kind::Predicate && wait->predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() {
        delete wait;
        wait = nullptr;
    }
};
struct ChildAwaiter {
    Routine::Handle child;  // released to the scheduler in await_suspend
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct HandleAwaiter {
    std::weak_ptr<RoutineState>* target;  // taken over by the routine in await_suspend
    bool await_ready() const { return target->expired() || target->lock()->done; }
    void await_suspend(Routine::Handle h);
    void await_resume() {
        delete target;
        target = nullptr;
    }
};
inline WaitAwaiter waitOf(RoutineWait w) { return {new RoutineWait(std::move(w))}; }
}  // namespace detail

inline detail::WaitAwaiter nextFrame() { return detail::waitOf(RoutineWait(RoutineWait::Kind::NextFrame)); }
inline detail::WaitAwaiter waitForEndOfFrame() { return detail::waitOf(RoutineWait(RoutineWait::Kind::EndOfFrame)); }
inline detail::WaitAwaiter waitForSeconds(double seconds) {
    RoutineWait w(RoutineWait::Kind::ScaledTime);
    w.until = seconds;
    return detail::waitOf(std::move(w));
}
inline detail::WaitAwaiter waitForSecondsRealtime(double seconds) {
    RoutineWait w(RoutineWait::Kind::RealTime);
    w.until = seconds;
    return detail::waitOf(std::move(w));
}
template <class Pred>
detail::WaitAwaiter waitUntil(Pred&& predicate) {
    RoutineWait w(RoutineWait::Kind::Predicate);
    w.predicate = std::forward<Pred>(predicate);
    return detail::waitOf(std::move(w));
}
template <class Pred>
detail::WaitAwaiter waitWhile(Pred&& predicate) {
    RoutineWait w(RoutineWait::Kind::Predicate);
    w.predicate = [p = std::forward<Pred>(predicate)]() mutable { return !p(); };
    return detail::waitOf(std::move(w));
}
// co_await another routine: it starts on the same component and this one resumes
// once it has ended.
inline detail::ChildAwaiter operator co_await(Routine&& child) { return {child.release()}; }
inline detail::HandleAwaiter operator co_await(const RoutineHandle& handle) {
    return {new std::weak_ptr<RoutineState>(handle.weak())};
}

}  // namespace engine
