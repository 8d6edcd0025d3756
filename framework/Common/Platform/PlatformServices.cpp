/*
 * Runs the platform services one after another on a single worker thread and publishes the result
 * through the atomic state_, which can be polled without the lock. InitializeAsync() hands run()
 * its own copy of the service list, so a service added later has no part in a run already started.
 * lock_ guards the list and the thread handle; run() must never take it, because waitUntilDone()
 * holds it while joining.
 */
#include "framework/Common/Platform/PlatformServices.h"

#include "framework/Common/Exceptions.h"
#include "framework/Common/Logging/OSKLogger.h"
#include "framework/Common/Platform/CrashReporter.h"
#include "framework/Common/Platform/UsageAnalytics.h"

namespace OskUtils::Common::Platform {

using Logging::OSKLogger;

const char* servicesStateName(ServicesState state) {
    switch (state) {
        case ServicesState::NOT_INITIALIZED: return "NOT_INITIALIZED";
        case ServicesState::INITIALIZING: return "INITIALIZING";
        case ServicesState::INITIALIZED: return "INITIALIZED";
    }
    return "NOT_INITIALIZED";
}

PlatformServices& PlatformServices::Instance() {
    // Never destroyed: its worker may still be running when the process exits.
    static PlatformServices* instance = [] {
        auto* services = new PlatformServices();
        services->addService(std::make_shared<CrashReporter>());
        return services;
    }();
    return *instance;
}

void PlatformServices::resetInstance() {
    PlatformServices& layer = Instance();
    // Wait before taking lock_: waitUntilDone() locks the same non-recursive mutex, and a worker
    // still running would overwrite the state set below.
    layer.waitUntilDone();
    std::lock_guard lock(layer.lock_);
    layer.services_ = {std::make_shared<CrashReporter>()};
    layer.state_ = ServicesState::NOT_INITIALIZED;
}

PlatformServices::~PlatformServices() { waitUntilDone(); }

void PlatformServices::waitUntilDone() {
    std::lock_guard lock(lock_);
    if (worker_.joinable()) worker_.join();
}

void PlatformServices::addService(std::shared_ptr<IPlatformService> service) {
    std::lock_guard lock(lock_);
    services_.push_back(std::move(service));
}

void PlatformServices::InitializeAsync() {
    std::lock_guard lock(lock_);
    if (state_ == ServicesState::INITIALIZING) throw InvalidOperationException("Platform services are already initializing");
    if (state_ == ServicesState::INITIALIZED) return;
    // A failed run leaves a finished thread that is still joinable, and assigning over a joinable
    // std::thread terminates the process.
    if (worker_.joinable()) worker_.join();
    state_ = ServicesState::INITIALIZING;
    worker_ = std::thread([this, services = services_] { run(services); });
}

void PlatformServices::run(std::vector<std::shared_ptr<IPlatformService>> services) {
    OSKLogger::Log(std::string("Usage analytics ") + (UsageAnalytics::enabled() ? "enabled" : "disabled"));
    for (const auto& service : services) {
        try {
            service->initialize();
        } catch (const std::exception& e) {
            OSKLogger::LogError("Platform service " + service->name() + " failed to initialize: " + e.what());
            // The first failure ends the run, so later services are not started. The next
            // InitializeAsync() begins again with the first service, including those that had
            // already come up.
            state_ = ServicesState::NOT_INITIALIZED;
            return;
        }
    }
    state_ = ServicesState::INITIALIZED;
}

}  // namespace OskUtils::Common::Platform
