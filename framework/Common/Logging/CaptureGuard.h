#pragma once

namespace OskUtils::Common::Logging {

// Set while the console sink writes, so that its own line is not captured back.
// One flag per thread: one thread's write never hides another thread's line.
class CaptureGuard {
public:
    static bool IgnoreCapture();
    static void setIgnoreCapture(bool ignore);
};

}  // namespace OskUtils::Common::Logging
