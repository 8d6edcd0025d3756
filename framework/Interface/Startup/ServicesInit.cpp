/*
 * Starts the platform services without waiting for them, then checks their state each frame and
 * announces the outcome once, with true only for INITIALIZED.
 */
#include "framework/Interface/Startup/ServicesInit.h"

#include "engine/Core/Time.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/Platform/PlatformServices.h"

namespace OskUtils::Interface {

REGISTER_COMPONENT(ServicesInit);

using Common::Platform::PlatformServices;
using Common::Platform::ServicesState;

void ServicesInit::start() {
    startedFrame_ = engine::Time::frameCount();
    try {
        PlatformServices::Instance().InitializeAsync();
    } catch (const std::exception& e) {
        engine::Console::logException(e, this);
    }
}

void ServicesInit::update() {
    // The frame that ran start() is skipped, so even an immediate result is announced no earlier
    // than the next frame.
    if (dispatched || engine::Time::frameCount() == startedFrame_) return;
    ServicesState state = PlatformServices::Instance().State();
    if (state == ServicesState::INITIALIZING) return;
    // Set before the event, so handlers already find it true.
    dispatched = true;
    ServicesInitComplete.invoke(state == ServicesState::INITIALIZED);
}

void ServicesInit::onDestroy() { PlatformServices::Instance().waitUntilDone(); }

}  // namespace OskUtils::Interface
