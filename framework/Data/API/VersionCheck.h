#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "framework/Data/API/APIResponse.h"
#include "framework/Data/API/ServerVersion.h"
#include "framework/Data/API/VersionCheckState.h"
#include "framework/Data/API/VersionNumber.h"

namespace OskUtils::Data::API {

// Compares the running build's version with the newest one the API server publishes.
// Phones and tablets report OK at once. Keep the check alive (a shared_ptr) until it
// has reported: the answer's callback holds it.
class VersionCheck : public std::enable_shared_from_this<VersionCheck> {
public:
    static constexpr double REQUEST_TIMEOUT_SECONDS = 5;

    explicit VersionCheck(std::optional<VersionNumber> currentVersion);

    // Starts the check; routines run on `parent`.
    void DoCheckVersion(engine::Component& parent);

    static VersionCheckState State() { return currentState; }
    static const APIResponse<ServerVersion>& LastResponse() { return _LastResponse; }
    static void resetForTests();
    bool IsDone() const { return m_IsDone; }
    void setIsDone(bool done) { m_IsDone = done; }

    engine::Event<VersionCheckState> VersionCheckComplete;

    // The answer of the request; nullopt stands for no response at all.
    void VersionRecived(std::optional<APIResponse<ServerVersion>> response);

    // The product has a package name to ask about.
    static bool AvailableForVersionCheck();
    // The package name asked for: PACKAGE_NAME and the cleaned updater suffix.
    static std::string PackageName();

private:
    engine::Routine DoVersionCheckError();
    void complete(VersionCheckState state);

    static VersionCheckState currentState;
    static APIResponse<ServerVersion> _LastResponse;
    bool m_IsDone = false;
    std::optional<VersionNumber> currentStandaloneVersion;
};

}  // namespace OskUtils::Data::API
