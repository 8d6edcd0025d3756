#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/Common/Platform/IPlatformService.h"
#include "framework/Common/Platform/ServicesState.h"

namespace OskUtils::Common::Platform {

// The platform services layer: its services are brought up one after the other on a
// worker thread, while the main thread polls State() once a frame. The layer ends
// INITIALIZED when every service came up, and NOT_INITIALIZED again when one failed.
class PlatformServices {
public:
    PlatformServices() = default;
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    // The process-wide layer, with the crash reporter as its service.
    static PlatformServices& Instance();
    // Waits for a running initialisation, then makes the process-wide layer fresh again.
    static void resetInstance();

    // Services are added before the initialisation starts.
    void addService(std::shared_ptr<IPlatformService> service);
    // Starts the initialisation and returns at once. Throws InvalidOperationException while
    // one runs; a layer that is initialised already stays as it is.
    void InitializeAsync();
    ServicesState State() const { return state_; }
    // Blocks until a running initialisation has ended (shutdown and tests).
    void waitUntilDone();

private:
    void run(std::vector<std::shared_ptr<IPlatformService>> services);

    std::mutex lock_;
    std::vector<std::shared_ptr<IPlatformService>> services_;
    std::atomic<ServicesState> state_ = ServicesState::NOT_INITIALIZED;
    std::thread worker_;
};

}  // namespace OskUtils::Common::Platform
