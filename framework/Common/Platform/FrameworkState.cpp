// The framework's process-wide state, all of it in one list: engine::ProcessState::reset()
// runs this before the engine's own. Kept: the logger (it follows the data folder), the
// online logger's start, and the handles (Ref) of the scene singletons, which empty
// themselves with their objects.
#include "engine/Platform/ProcessState.h"
#include "framework/Common/Platform/PlatformServices.h"
#include "framework/Data/API/HTTPLoader.h"
#include "framework/Data/API/NativeHelper.h"
#include "framework/Data/API/RequestLimits.h"
#include "framework/Data/API/VersionCheck.h"
#include "framework/Data/Connectivity/ConnectivityChecker.h"
#include "framework/Data/SaveDataManager.h"
#include "framework/Data/SettingsFactory.h"
#include "framework/Events/KeyboardEventSystem.h"
#include "framework/Games/GameControl.h"
#include "framework/Games/ScoreKeeper.h"
#include "framework/Games/StarsScoreHelper.h"
#include "framework/Interface/Home/AddressOpener.h"
#include "framework/Interface/Home/CapButton.h"
#include "framework/Interface/DebugUtils/DebugBuildGameEndState.h"
#include "framework/Interface/DebugUtils/DebugBuildStateIndicator.h"
#include "framework/Interface/DifficultySelector/DificultyLevel.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Home/MainInterface.h"
#include "framework/Interface/Startup/MainThreadTracker.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/FullscreenPlayer.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "framework/Sound/AudioPlayer.h"
#include "framework/Sound/SoundManager.h"
#include "framework/Visual/OSKGrayscale.h"

namespace OskUtils::Common::Platform {

namespace {
void resetFrameworkState() {
    // Singletons that hold objects or threads first, while the switches they read are set.
    OskUtils::Common::Platform::PlatformServices::resetInstance();
    OskUtils::Interface::Navigation::Navigator::resetInstance();  // and the navigation event system
    OskUtils::Events::KeyboardEventSystem::reset();
    OskUtils::Sound::SoundManager::reset();
    OskUtils::Sound::SoundManager::setMixer(nullptr);
    OskUtils::Interface::Scorekeeping::ScoreKeeper::CleanUp();
    OskUtils::Interface::Video::MovieConfig::Consume();
    OskUtils::Interface::InterfacePlayList::ActionList::clearChapters();
    OskUtils::Data::SettingsFactory::reset();  // before the manager it may point to
    OskUtils::Data::SaveDataManager::resetInstance();
    OskUtils::Data::API::VersionCheck::resetForTests();
    OskUtils::Data::API::RequestLimits::forgetReports();
    OskUtils::Data::Connectivity::ConnectivityChecker::setStatus(OskUtils::Data::Connectivity::ConnectivityStatus::NOT_CHECKED);
    OskUtils::Data::Connectivity::ConnectivityChecker::setProbeTimeout(OskUtils::Data::Connectivity::ConnectivityChecker::TIMEOUT);
    OskUtils::Data::API::NativeHelper::setHelperForTests(nullptr);
    OskUtils::Visual::OSKGrayscale::GrayScaleMaterial.reset();
    OskUtils::Interface::MainThreadTracker::forget();

    // Switches and the last results of a game.
    OskUtils::Data::API::HTTPLoader::forceNoCache = false;
    OskUtils::Interface::AddressOpener::launcher = &OskUtils::Interface::AddressOpener::spawnDetached;
    OskUtils::Interface::MainInterface::settingsSource = [] { return OskUtils::Data::SettingsFactory::Settings(); };
    OskUtils::Interface::CapButton::isIntroOffline = false;
    OskUtils::Interface::Video::FullscreenPlayer::isDebug = true;
    OskUtils::Sound::AudioPlayer::globalIndex = 1;
    OskUtils::Interface::DifficultySelector::DificultyLevel::SelectedDifficulty = 0;
    OskUtils::Interface::DebugUtils::DebugBuildGameEndState::lastState = OskUtils::Interface::DebugUtils::DebugBuildGameEndState::NO_RESULT;
    OskUtils::Interface::DebugUtils::DebugBuildStateIndicator::firstConstruct = true;
    OskUtils::Interface::GameControl::lastOutroCapIndex = 0;
    OskUtils::Interface::GameControl::lastOutroGameIndex = 0;
    OskUtils::Interface::StarsScoreHelper::LastScore(0);
    OskUtils::Interface::StarsScoreHelper::LastGameScene("");
    OskUtils::Interface::StarsScoreHelper::ResetScoreGeter();
}

[[maybe_unused]] const bool added = engine::ProcessState::addLayer("framework", resetFrameworkState);
}  // namespace

}  // namespace OskUtils::Common::Platform
