/*
 * Keeps the flag in thread-local storage; it starts false on each thread, so capture is on until a
 * thread raises it.
 */
#include "framework/Common/Logging/CaptureGuard.h"

namespace OskUtils::Common::Logging {

namespace {
thread_local bool ignoreCapture = false;
}

bool CaptureGuard::IgnoreCapture() { return ignoreCapture; }
void CaptureGuard::setIgnoreCapture(bool ignore) { ignoreCapture = ignore; }

}  // namespace OskUtils::Common::Logging
