/*
 * Records the id of the thread on which the first tracker wakes and compares later callers with
 * it. The id is shared by all trackers and outlives them, until forget clears the flag.
 */
#include "framework/Interface/Startup/MainThreadTracker.h"

#include <atomic>

#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/Logging/OSKLogger.h"

namespace OskUtils::Interface {

REGISTER_COMPONENT(MainThreadTracker);

using Common::Logging::OSKLogger;

namespace {
std::atomic<bool> registered{false};
std::thread::id mainThread;
}  // namespace

void MainThreadTracker::awake() {
    std::thread::id here = std::this_thread::get_id();
    if (!registered) {
        // Written before the flag, so a thread that reads the flag as true also sees the id.
        mainThread = here;
        registered = true;
    } else if (mainThread == here) {
        OSKLogger::Log("MainThreadTracker was added more than once; this is harmless.");
    } else {
        OSKLogger::LogError("MainThreadTracker woke on a different thread than the registered main thread!");
    }
}

bool MainThreadTracker::IsMainThread() {
    if (!registered) {
        OSKLogger::LogWarning("MainThreadTracker must be added at least once to a scene object!");
        return true;
    }
    return std::this_thread::get_id() == mainThread;
}

void MainThreadTracker::forget() { registered = false; }

}  // namespace OskUtils::Interface
