/*
 * Keeps one plain pointer to the current settings without owning them, so the object must outlive
 * its use here or until reset.
 */
#include "framework/Data/SettingsFactory.h"

#include <stdexcept>

namespace OskUtils::Data {

namespace {
ISettings* current = nullptr;
}

ISettings* SettingsFactory::Settings() { return current; }

void SettingsFactory::SetSettingsReference(ISettings& settings) {
    if (current) throw std::logic_error("Settings reference already set!");
    current = &settings;
}

void SettingsFactory::reset() { current = nullptr; }

}  // namespace OskUtils::Data
