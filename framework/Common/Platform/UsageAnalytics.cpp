/*
 * Holds the two analytics switches as process-wide atomics, since PlatformServices::run() reads
 * one on its worker thread. They are independent: switching analytics off leaves the start-up
 * switch as it was.
 */
#include "framework/Common/Platform/UsageAnalytics.h"

#include <atomic>

namespace OskUtils::Common::Platform {

namespace {
std::atomic<bool> enabledFlag{true};
std::atomic<bool> initializeOnStartupFlag{true};
}  // namespace

bool UsageAnalytics::enabled() { return enabledFlag; }
void UsageAnalytics::setEnabled(bool enabled) { enabledFlag = enabled; }
bool UsageAnalytics::initializeOnStartup() { return initializeOnStartupFlag; }
void UsageAnalytics::setInitializeOnStartup(bool initialize) { initializeOnStartupFlag = initialize; }

}  // namespace OskUtils::Common::Platform
