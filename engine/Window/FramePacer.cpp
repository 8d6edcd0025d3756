#include "engine/Window/FramePacer.h"

#include <thread>

namespace engine {

using clock = std::chrono::steady_clock;

FramePacer::FramePacer(double hz, bool vsync)
    : period_(std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / (hz > 0 ? hz : 60.0)))),
      vsync_(vsync),
      next_(clock::now() + period_) {}

void FramePacer::restart() { next_ = clock::now() + period_; }

void FramePacer::wait(bool presented) {
    auto now = clock::now();
    if (vsync_ && presented) {
        next_ = now + period_;
        return;
    }
    if (next_ > now) std::this_thread::sleep_until(next_);
    // After a long frame start counting again rather than rushing to catch up.
    now = clock::now();
    next_ += period_;
    if (next_ < now) next_ = now + period_;
}

}  // namespace engine
