#pragma once
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"
#include "engine/Scene/Prefab.h"
#include "framework/Data/API/VersionCheck.h"
#include "framework/Data/API/VersionCheckState.h"

namespace OskUtils::Interface {

using Data::API::VersionCheckState;

// Brings the shared services up in a fixed order over the first frames, then plays the
// logo film, after which the home screen opens.
class GlobalInit : public engine::Component {
public:
    std::shared_ptr<engine::Prefab> loadingScreenPrefab;

    static void reflect(engine::Fields<GlobalInit>& f) { f.field("loadingScreenPrefab", &GlobalInit::loadingScreenPrefab); }

    void awake() override;

private:
    void OnServicesInitComplete(bool result);
    engine::Routine DoGlobalInit();
    void startOnlineLogging();
    void applyStoredSettings();
    engine::Routine checkVersionWhenOnline();
    void checkVersion();
    void versionCheckDone(VersionCheckState state);
    engine::Routine offerUpdateThenOpenLogo();
    void openLogo();

    std::shared_ptr<Data::API::VersionCheck> versionCheck_;
};

}  // namespace OskUtils::Interface
