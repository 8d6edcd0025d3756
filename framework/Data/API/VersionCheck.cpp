/*
 * Compares the running version with the one the server publishes and announces the result through
 * an event. Devices on a mobile platform are answered at once, and a check that can't be made
 * reports an error a frame later; otherwise the outcome arrives through the request's callback.
 * State and last response are static, so all instances share them and a later check overwrites an
 * earlier one.
 */
#include "framework/Data/API/VersionCheck.h"

#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "framework/Data/API/APIClient.h"
#include "framework/Interface/Startup/ProductConfig.h"

namespace OskUtils::Data::API {

using engine::Console;

VersionCheckState VersionCheck::currentState = VersionCheckState::NOT_CHECKED;
APIResponse<ServerVersion> VersionCheck::_LastResponse;

VersionCheck::VersionCheck(std::optional<VersionNumber> currentVersion) : currentStandaloneVersion(currentVersion) {}

void VersionCheck::resetForTests() {
    currentState = VersionCheckState::NOT_CHECKED;
    _LastResponse = {};
}

bool VersionCheck::AvailableForVersionCheck() {
    Interface::ProductConfig* config = Interface::ProductConfig::getInstance();
    return config && !config->PACKAGE_NAME.empty();
}

std::string VersionCheck::PackageName() {
    Interface::ProductConfig* config = Interface::ProductConfig::getInstance();
    if (!config) return "";
    return config->PACKAGE_NAME + config->GetUpdatePackageSuffix().value_or("");
}

// The state is stored before the event fires, so listeners that read currentState see the new
// result.
void VersionCheck::complete(VersionCheckState state) {
    currentState = state;
    VersionCheckComplete.invoke(state);
}

void VersionCheck::DoCheckVersion(engine::Component& parent) {
    if (engine::Application::isMobilePlatform()) {
        // This fires inside the call, so listeners must be attached before DoCheckVersion().
        complete(VersionCheckState::OK);
        m_IsDone = true;
        return;
    }
    if (!AvailableForVersionCheck() || !currentStandaloneVersion) {
        parent.startRoutine(DoVersionCheckError());
        return;
    }
    // Set before the request goes out; set afterwards, it could overwrite the result of a callback
    // that had already run.
    currentState = VersionCheckState::CHECKING;
    // The callback holds this pointer, keeping the check alive until the answer arrives. The
    // object must already be owned by a shared_ptr, or shared_from_this() throws.
    std::shared_ptr<VersionCheck> self = shared_from_this();
    APIClient::Instance().GetAppVersion(
        PackageName(), [self](APIResponse<ServerVersion> response) { self->VersionRecived(std::move(response)); },
        REQUEST_TIMEOUT_SECONDS);
}

engine::Routine VersionCheck::DoVersionCheckError() {
    // Waiting a frame lets the caller finish its setup before the error is announced.
    co_await engine::nextFrame();
    complete(VersionCheckState::ERROR);
}

void VersionCheck::VersionRecived(std::optional<APIResponse<ServerVersion>> response) {
    if (!response) {
        Console::logError("[UPDATE]Unexpected null response from server!");
        _LastResponse = APIResponse<ServerVersion>::Failure("Unexpected null response from server!");
        complete(VersionCheckState::ERROR);
        return;
    }
    // Stored before complete(), so listeners can read the answer that led to the state.
    _LastResponse = *response;
    if (response->Data && response->Data->Version) {
        const VersionNumber& server = *response->Data->Version;
        Console::log("[UPDATE]Valid response from server!");
        Console::log("[UPDATE]Current version: " + (currentStandaloneVersion ? currentStandaloneVersion->toString() : ""));
        Console::log("[UPDATE]Server version: " + server.toString());
        // Only a strictly greater server version counts: 1.2 against 1.3 is newer, while an equal
        // or lower one gives OK.
        bool newer = currentStandaloneVersion && *currentStandaloneVersion < server;
        complete(newer ? VersionCheckState::NEWER_ON_SERVER : VersionCheckState::OK);
        m_IsDone = true;
        return;
    }
    // Reached when the answer carries no data or no version in it; the stored response keeps the
    // details.
    Console::log("[UPDATE]Invalid response from server!");
    complete(VersionCheckState::ERROR);
}

}  // namespace OskUtils::Data::API
