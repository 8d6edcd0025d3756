#pragma once
#include "framework/Data/ISettings.h"

namespace OskUtils::Data {

// The process's current settings, set once at start-up.
class SettingsFactory {
public:
    // nullptr until SetSettingsReference has run.
    static ISettings* Settings();
    // A second call throws std::logic_error("Settings reference already set!") and keeps
    // the first reference.
    static void SetSettingsReference(ISettings& settings);
    // Unset again, as at process start: for the process-state owner only (the application
    // never goes back).
    static void reset();
};

}  // namespace OskUtils::Data
