/*
 * Lets a scene hold back its uncovering until it is ready. Readiness is one flag, set from outside
 * or by a timer started on waking; WaitForInitDone polls it once a frame and gives up when its
 * limit passes. The static Instance points to the monitor that woke last.
 */
#include "framework/Interface/Navigation/SceneInitMonitor.h"

#include <cmath>
#include <cstdio>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/Exceptions.h"

namespace OskUtils::Interface::Navigation {

REGISTER_COMPONENT(SceneInitMonitor);

engine::Ref<SceneInitMonitor> SceneInitMonitor::Instance;

using engine::Console;

void SceneInitMonitor::awake() {
    if (Instance && Instance.get() != this)
        Console::logError("Multiple SceneInitMonitor instances detected! Overriding old instance!");
    if (Timeout < 0 || FixedDelay < 0) throw Common::ArgumentException("Timeout must be positive!", "Timeout");
    Instance = this;
    // A fixed delay ends by itself, so a limit has no place beside it: FixedDelay 2 with Timeout 5
    // throws.
    if (FixedDelay != 0) {
        if (Timeout != 0) throw Common::NotSupportedException("FixedDelay and Timeout are mutually exclusive.");
        startRoutine(readyAfterFixedDelay());
    }
}

void SceneInitMonitor::onDestroy() {
    // A newer monitor may have taken the place already, and its reference must survive.
    if (Instance.get() == this) Instance = nullptr;
}

engine::Routine SceneInitMonitor::readyAfterFixedDelay() {
    co_await engine::waitForSeconds(FixedDelay);
    IsInitDone = true;
}

void SceneInitMonitor::SetTimeout(float timeout) {
    if (timeout < 0) throw Common::ArgumentException("Timeout must be positive!", "timeout");
    Timeout = timeout;
}

engine::Routine SceneInitMonitor::WaitForInitDone(float timeout) {
    Console::log("Waiting for scene to initialize (" + gameObject().name() + ")");
    if (timeout < 0) throw Common::ArgumentException("timeout must be positive!", "timeout");
    // An argument of 0 falls back to the scene's own Timeout; if both are 0, the wait has no
    // limit.
    float effective = timeout != 0 ? timeout : Timeout;
    if (timeout != 0 && Timeout != 0 &&
        std::abs(timeout - Timeout) > 1e-6f * std::max(std::abs(timeout), std::abs(Timeout))) {
        char line[128];
        std::snprintf(line, sizeof line, "Arg timeout %g overrides pre filled Timeout %g", double(timeout), double(Timeout));
        Console::log(line);
    }
    double startedAt = engine::Time::realtimeSinceStartup();
    while (true) {
        // Tested before the limit, so a scene that is ready just as the time runs out does not
        // count as timed out.
        if (IsInitDone) {
            co_await engine::nextFrame();
            co_return;
        }
        if (effective != 0 && engine::Time::realtimeSinceStartup() - startedAt >= effective - 1e-9) {
            Console::logError("SceneInit timed out!");
            TimedOut.invoke();
            co_return;
        }
        co_await engine::nextFrame();
    }
}

}  // namespace OskUtils::Interface::Navigation
