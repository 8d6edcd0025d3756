#pragma once

namespace OskUtils::Common::Platform {

// The usage-analytics switch of the platform layer: whether analytics are collected, and
// whether they start with the application. Both are on until the application says
// otherwise; this build has no analytics backend, so "on" collects nothing either.
class UsageAnalytics {
public:
    static bool enabled();
    static void setEnabled(bool enabled);
    static bool initializeOnStartup();
    static void setInitializeOnStartup(bool initialize);
};

}  // namespace OskUtils::Common::Platform
