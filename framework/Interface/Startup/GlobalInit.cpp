/*
 * Starts the shared services as a chain in which each step waits for the one before. awake adds
 * the services component, its completion event starts DoGlobalInit, and that prepares settings,
 * connectivity and navigation before the version check begins. The outcomes of the version check
 * all lead to openLogo, so a failed check does not stop the start. The chain runs through routines
 * and callbacks bound to this component, so it has to stay alive until the logo is opened.
 */
#include "framework/Interface/Startup/GlobalInit.h"

#include "engine/Core/GameObject.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Platform/QualitySettings.h"
#include "engine/Platform/Screen.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/Logging/OSKLogger.h"
#include "framework/Common/Logging/Online/InternalOnlineLogger.h"
#include "framework/Common/Logging/Online/OnlineLogger.h"
#include "framework/Data/API/DesktopUpdater.h"
#include "framework/Data/API/VersionCheck.h"
#include "framework/Data/Connectivity/ConnectivityChecker.h"
#include "framework/Data/SaveDataManager.h"
#include "framework/Data/SettingsFactory.h"
#include "framework/Games/GameProgress.h"
#include "framework/Interface/Loading/LoadingScreen.h"
#include "framework/Interface/Startup/MainThreadTracker.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneNames.h"
#include "framework/Interface/Startup/ProductConfig.h"
#include "framework/Interface/Startup/ServicesInit.h"
#include "framework/Interface/Video/FullscreenPlayer.h"
#include "framework/Interface/Video/MovieConfig.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface {

REGISTER_COMPONENT(GlobalInit);

using engine::Console;

void GlobalInit::awake() {
    engine::Application::setRunInBackground(true);
    // Added first, so that the main thread is recorded before the services start.
    gameObject().addComponent<MainThreadTracker>();
    auto& services = gameObject().addComponent<ServicesInit>();
    services.ServicesInitComplete.add(*this, [this](bool result) { OnServicesInitComplete(result); });
    // The logger is set up before startOnlineLogging registers a sink with it.
    Common::Logging::OSKLogger::Init();
    startOnlineLogging();
}

void GlobalInit::startOnlineLogging() {
    using Common::Logging::Online::InternalOnlineLogger;
    using Common::Logging::Online::OnlineLogger;
    if (OnlineLogger::InternalLoggerInitialized()) {
        // A later world of the same process: the sink is registered, the sender lived in
        // the world that has gone.
        InternalOnlineLogger::Init();
        return;
    }
    // Reached only on the first pass in a process; a repeat would register a second OnlineLogger.
    OnlineLogger::InitializeInternalLogger();
    Common::Logging::OSKLogger::RegisterLogger(std::make_shared<OnlineLogger>());
}

// The result is only logged: the start goes on even when it is false.
void GlobalInit::OnServicesInitComplete(bool result) {
    Console::log(std::string("Services init complete: ") + (result ? "True" : "False"));
    Video::FullscreenPlayer::isDebug = false;
    engine::Screen::setSleepTimeout(engine::Screen::NeverSleep);
    startRoutine(DoGlobalInit());
}

engine::Routine GlobalInit::DoGlobalInit() {
    co_await engine::waitForEndOfFrame();
    Data::SaveDataManager& settings = Data::SaveDataManager::getInstance();
    // A later pass that finds the same manager in place leaves the reference alone.
    if (Data::SettingsFactory::Settings() != &settings) Data::SettingsFactory::SetSettingsReference(settings);
    Games::GameProgress::start();
    // Films stored on the device need no network.
    if (!settings.OfflineVideoStorage()) Data::Connectivity::ConnectivityChecker::CheckInternet();
    // Must come before openLogo, because LoadLevel loads without a loading screen while no prefab
    // is set.
    Navigation::Navigator::getInstance().setLoadingScreenPrefab<LoadingScreen>(loadingScreenPrefab);
    applyStoredSettings();
    startRoutine(checkVersionWhenOnline());
}

engine::Routine GlobalInit::checkVersionWhenOnline() {
    using Data::Connectivity::ConnectivityChecker;
    using Data::Connectivity::ConnectivityStatus;
    // While the check is running, the status cannot yet tell which of the two branches below
    // applies.
    auto checking = engine::waitWhile([] { return ConnectivityChecker::Status() == ConnectivityStatus::CHECKING; });
    co_await checking;
    // Offline, a desktop goes on as a phone does: there is no server to ask.
    if (ConnectivityChecker::Status() == ConnectivityStatus::NOT_CONNECTED) {
        versionCheckDone(VersionCheckState::OK);
        co_return;
    }
    checkVersion();
}

void GlobalInit::checkVersion() {
    ProductConfig* config = ProductConfig::getInstance();
    // Kept in a member so that the check outlives this function while its answer is pending.
    // Without a configuration it gets no version number.
    versionCheck_ = std::make_shared<Data::API::VersionCheck>(
        config ? Data::API::VersionNumber::parse(config->VERSION_STRING) : std::nullopt);
    // The listener is added before the check starts, so even an immediate answer is not missed.
    versionCheck_->VersionCheckComplete.add(*this, [this](VersionCheckState state) { versionCheckDone(state); });
    versionCheck_->DoCheckVersion(*this);
}

// Relies on the settings reference that DoGlobalInit sets beforehand.
void GlobalInit::applyStoredSettings() {
    Data::ISettings& settings = *Data::SettingsFactory::Settings();
    if (engine::QualitySettings::getQualityLevel() != settings.QualityLevel())
        engine::QualitySettings::setQualityLevel(settings.QualityLevel());
    // Null when there are no sound layers to set; ProductConfig applies the same three volumes
    // whenever a sound manager is created.
    if (Data::ISoundLayerVolumes* layers = Data::SaveDataManager::soundLayers()) {
        layers->setLayerVolume("BACKGROUND", settings.backgroundVolume());
        layers->setLayerVolume("SFX", settings.sfxVolume());
        layers->setLayerVolume("VOICE", settings.voiceVolume());
    }
}

void GlobalInit::versionCheckDone(VersionCheckState state) {
    switch (state) {
        case VersionCheckState::OK: Console::log("Client has right version."); break;
        case VersionCheckState::NEWER_ON_SERVER:
            Console::log("Server has newer version!");
            // An update is offered only off mobile platforms and only if the response carries
            // data; otherwise a newer version on the server changes nothing.
            if (!engine::Application::isMobilePlatform() && Data::API::VersionCheck::LastResponse().Data) {
                startRoutine(offerUpdateThenOpenLogo());
                // The routine opens the logo itself, so falling through here would open it twice.
                return;
            }
            break;
        default: Console::log("Version check failed, move on!"); break;
    }
    openLogo();
}

engine::Routine GlobalInit::offerUpdateThenOpenLogo() {
    // Asked here, before anything plays: the grown-up who started it is at hand.
    co_await Data::API::DesktopUpdater::Offer(*Data::API::VersionCheck::LastResponse().Data);
    openLogo();
}

void GlobalInit::openLogo() {
    // Created before the scene change, since LoadLevel passes on only a scene name and nothing
    // about the film.
    Video::MovieConfig::Create("logo.mp4", SceneNames::INTERFACE, SceneNames::INTERFACE, false, false, false, false, false,
                               Video::MovieConfig::MovieType::FORCED_TEMP_FILE, true);
    Navigation::Navigator::getInstance().LoadLevel(SceneNames::VIDEO_PLAYER);
}

}  // namespace OskUtils::Interface
