/*
 * The stages of the services layer; servicesStateName() is defined in PlatformServices.cpp.
 */
#pragma once

namespace OskUtils::Common::Platform {

enum class ServicesState { NOT_INITIALIZED, INITIALIZING, INITIALIZED };

const char* servicesStateName(ServicesState state);

}  // namespace OskUtils::Common::Platform
