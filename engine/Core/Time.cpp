/*
 * Advances game time and real time once per frame and splits game time into fixed steps.
 * beginFrame measures the frame, then takeFixedSteps lets fixedTime_ catch up with time_.
 * skipIdleTime moves the clocks over a sleep before the next beginFrame. The Time functions
 * forward to the current world's clock.
 */
#include "engine/Core/Time.h"

#include <algorithm>

#include "engine/Core/World.h"

namespace engine {

Clock::Clock(bool fixed, double fixedFrame) : fixed_(fixed), fixedFrame_(fixedFrame) {
    start_ = last_ = std::chrono::steady_clock::now();
}

void Clock::beginFrame() {
    ++frame_;
    if (fixed_) {
        // The first frame has no predecessor to measure from, so it lasts 0 seconds.
        unscaledDelta_ = frame_ == 1 ? 0 : fixedFrame_;
    } else {
        auto now = std::chrono::steady_clock::now();
        // A long stall (a breakpoint, a slow load) must not turn into one huge step.
        unscaledDelta_ = frame_ == 1 ? 0 : std::min(std::chrono::duration<double>(now - last_).count(), 1.0 / 3.0);
        last_ = now;
    }
    unscaledTime_ += unscaledDelta_;
    time_ += deltaTime();
}

void Clock::skipIdleTime() {
    if (fixed_) return;
    auto now = std::chrono::steady_clock::now();
    // One nominal frame is held back for the next beginFrame to measure. After a 10 second sleep
    // at 1/60, about 9.983 seconds are skipped here.
    double gap = std::chrono::duration<double>(now - last_).count() - fixedFrame_;
    if (gap <= 0) return;
    unscaledTime_ += gap;
    time_ += gap * timeScale_;
    // Moves along with time_, or the sleep would come back as a burst of fixed steps.
    fixedTime_ += gap * timeScale_;
    last_ = now - std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(fixedFrame_));
}

double Clock::realtimeSinceStartup() const {
    if (fixed_) return unscaledTime_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

int Clock::takeFixedSteps() {
    int steps = 0;
    while (fixedTime_ + fixedDelta_ <= time_ + 1e-9 && steps < 8) {
        fixedTime_ += fixedDelta_;
        ++steps;
    }
    // At the cap of 8 steps the backlog is dropped to at most one step, so slow frames don't pile
    // up ever more work.
    if (steps == 8) fixedTime_ = std::max(fixedTime_, time_ - fixedDelta_);
    return steps;
}

namespace Time {
static Clock& clock() { return World::current().clock(); }
double deltaTime() { return clock().deltaTime(); }
double unscaledDeltaTime() { return clock().unscaledDeltaTime(); }
double time() { return clock().time(); }
double unscaledTime() { return clock().unscaledTime(); }
double realtimeSinceStartup() { return clock().realtimeSinceStartup(); }
double timeScale() { return clock().timeScale(); }
void setTimeScale(double scale) { clock().setTimeScale(scale); }
uint64_t frameCount() { return clock().frameCount(); }
double fixedDeltaTime() { return clock().fixedDeltaTime(); }
double fixedTime() { return clock().fixedTime(); }
}  // namespace Time

}  // namespace engine
