#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// The world's clock. With a fixed step every frame lasts exactly `fixedFrame` seconds of
// both scaled and real time, so that headless runs and tests are deterministic.
class Clock {
public:
    explicit Clock(bool fixed, double fixedFrame = 1.0 / 60.0);

    void beginFrame();

    double deltaTime() const { return unscaledDelta_ * timeScale_; }
    double unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const;
    double timeScale() const { return timeScale_; }
    void setTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }
    uint64_t frameCount() const { return frame_; }
    double fixedDeltaTime() const { return fixedDelta_; }
    void setFixedDeltaTime(double d) { fixedDelta_ = d; }
    double fixedTime() const { return fixedTime_; }
    bool isFixed() const { return fixed_; }

    // Number of fixed steps that fall into this frame; advances fixedTime.
    int takeFixedSteps();
    // After the loop slept through a still stretch: the time slept passes, but the next
    // frame steps as if it followed its predecessor at once, so nothing started on waking
    // jumps ahead by the length of the sleep.
    void skipIdleTime();

private:
    bool fixed_;
    double fixedFrame_;
    double unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double timeScale_ = 1;
    double fixedDelta_ = 0.02;
    double fixedTime_ = 0;
    uint64_t frame_ = 0;
    std::chrono::steady_clock::time_point start_, last_;
};

// Reads the current world's clock.
namespace Time {
double deltaTime();
double unscaledDeltaTime();
double time();
double unscaledTime();
double realtimeSinceStartup();
double timeScale();
void setTimeScale(double scale);
uint64_t frameCount();
double fixedDeltaTime();
double fixedTime();
}  // namespace Time

}  // namespace engine
