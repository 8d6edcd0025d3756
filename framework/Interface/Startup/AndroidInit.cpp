/*
 * Turns usage analytics off through two separate switches, one for the running session and one for
 * initialization at startup.
 */
#include "framework/Interface/Startup/AndroidInit.h"

#include "framework/Common/Platform/UsageAnalytics.h"

namespace OskUtils::Interface {

void AndroidInit::DisableAnalytcs() {
    Common::Platform::UsageAnalytics::setEnabled(false);
    Common::Platform::UsageAnalytics::setInitializeOnStartup(false);
}

}  // namespace OskUtils::Interface
