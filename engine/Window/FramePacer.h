#pragma once
#include <chrono>

namespace engine {

// Keeps the loop at the display's pace without spinning: a frame that was presented
// with vsync has already waited; any other frame sleeps until its slot.
class FramePacer {
public:
    explicit FramePacer(double hz = 60.0, bool vsync = false);
    void wait(bool presented);
    void restart();
    std::chrono::steady_clock::duration period() const { return period_; }

private:
    std::chrono::steady_clock::duration period_;
    bool vsync_;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace engine
