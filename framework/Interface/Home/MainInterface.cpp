/*
 * Wires the home screen together. awake() fetches the settings and subscribes to their changes
 * before start() needs them; start() then either hands over to the intro or connects the buttons
 * to their overlays. openCanvas records the open overlay in activeCanvas, and a closed overlay
 * comes back through uiElementClosed, which restores pointer input after a short wait. A
 * resolution change is applied first and confirmed afterwards, with oldResolution kept for the way
 * back. The settings are checked for null before use, since settingsSource may supply none.
 */
#include "framework/Interface/Home/MainInterface.h"

#include <stdexcept>

#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/OSKCam.h"
#include "framework/Data/SettingsFactory.h"
#include "framework/Data/StringUtils.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Home/CapButton.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Languages/LanguageProvider.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneNames.h"
#include "framework/Interface/Startup/ProductConfig.h"
#include "framework/Interface/UI/VersionDisplayUtility.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "framework/Interface/Video/VideoDownloader.h"
#include "framework/Sound/SoundLayer.h"
#include "framework/Sound/SoundManager.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface {

using Data::SettingsType;
using Interface::Events::EventType;
using Interface::Events::NavigationEventSystem;
using Interface::Events::NavigationTargetType;
using OskUtils::Events::MouseEventType;
using Video::MovieConfig;

std::function<Data::ISettings*()> MainInterface::settingsSource = [] { return Data::SettingsFactory::Settings(); };

void MainInterface::awake() {
    CapButton::isIntroOffline = introIsOffline;
    settings = settingsSource();
    // -1 means that no chapter is selected; ActionList::currentChapter() then returns null.
    InterfacePlayList::ActionList::currentChapterIndex = -1;
    if (ProductConfig* config = ProductConfig::getInstance(); config && config->showVersionText)
        UI::VersionDisplayUtility::ShowAppVersion();
    if (settings)
        // Tied to this component: the handler goes with the scene.
        settings->SettingsChanged().add(*this, [this](SettingsType key) { settingsChange(key); });
    else engine::Console::logError("MainInterface: there is no settings reference", this);
}

void MainInterface::settingsChange(SettingsType key) {
    std::shared_ptr<Sound::SoundManager> sounds = Sound::SoundManager::current();
    // Without a sound manager there is nothing to adjust and the change is dropped; otherwise only
    // the layer that belongs to the key is updated.
    if (!sounds || !settings) return;
    switch (key) {
        case SettingsType::BACKGROUND_VOLUME: sounds->setLayerVolume(Sound::SoundManager::BACKGROUND, settings->backgroundVolume()); break;
        case SettingsType::SFX_VOLUME: sounds->setLayerVolume(Sound::SoundManager::SFX, settings->sfxVolume()); break;
        case SettingsType::VOICE_VOLUME: sounds->setLayerVolume(Sound::SoundManager::VOICE, settings->voiceVolume()); break;
        default: break;
    }
}

void MainInterface::start() {
    Navigation::Navigator::getInstance();
    if (versionIndicator) {
        engine::Console::logWarning("Version indicator is deprecated, please remove it from the scene.", this);
        versionIndicator->setActive(false);
    }
    // The intro opens only if the settings exist and say it has not been played, and hasIntro is
    // set. The return leaves the buttons and overlays unwired in that case.
    if (settings && !settings->playedIntro() && hasIntro) {
        openIntro();
        return;
    }
    auto closed = [this](UI::InterfaceCanvasElement& c) { uiElementClosed(c); };
    auto clicksOf = [](engine::GameObject& button) -> OskUtils::Events::MouseEventSystem& {
        return button.getOrAddComponent<OskUtils::Events::MouseEventSystem>();
    };
    if (settingsButton && settingsCanvas) {
        clicksOf(*settingsButton).MouseEvent.add(*this, [this](engine::GameObject*, MouseEventType type) {
            if (type == MouseEventType::CLICK && settingsCanvas) openCanvas(*settingsCanvas);
        });
        settingsCanvas->ElementClosed.add(*this, closed);
    }
    // Connected even when cuprinsButton is missing, whereas the settings overlay is wired only
    // together with its button.
    if (cuprinsCanvas) cuprinsCanvas->ElementClosed.add(*this, closed);
    if (cuprinsButton)
        clicksOf(*cuprinsButton).MouseEvent.add(*this, [this](engine::GameObject*, MouseEventType type) {
            if (type == MouseEventType::CLICK && cuprinsCanvas) openCanvas(*cuprinsCanvas);
        });
}

// Starts the intro now, or hands over to openIntroWhenIdle, which calls back here once the
// navigator is free; nothing is recorded as played until then.
void MainInterface::openIntro() {
    if (Navigation::Navigator::getInstance().isLoading()) {
        startRoutine(openIntroWhenIdle());
        return;
    }
    // True needs both: a desktop run passes false even with introIsOffline set.
    leaveIntroRecord(engine::Application::isMobilePlatform() && introIsOffline);
    // Marked before leaving, so that the next start() skips the intro and wires the buttons.
    if (settings) settings->playedIntro(true);
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        Interface::Events::makeNavigationEvent(EventType::START, NavigationTargetType::MOVIE, "intro"));
}

engine::Routine MainInterface::openIntroWhenIdle() {
    // A change of scene that is running would swallow the intro: wait it out.
    while (Navigation::Navigator::getInstance().isLoading()) co_await engine::waitForEndOfFrame();
    openIntro();
}

void MainInterface::openCanvas(UI::InterfaceCanvasElement& canvas) {
    // Asking for the overlay that is already active does not switch it off first.
    if (activeCanvas && activeCanvas.get() != &canvas) activeCanvas->gameObject().setActive(false);
    activeCanvas = &canvas;
    canvas.Activate();
}

void MainInterface::uiElementClosed(UI::InterfaceCanvasElement&) {
    startRoutine(restorePointerInput());
}

engine::Routine MainInterface::restorePointerInput() {
    // The click that closed the overlay must not reach the buttons behind it.
    co_await engine::waitForEndOfFrame();
    co_await engine::waitForEndOfFrame();
    OskUtils::Events::MouseEventProccessor::Instance().setCaptureEvents(true);
    activeCanvas = nullptr;
    if (settings && settings->OfflineVideoStorage() &&
        Video::VideoDownloader::VideoState() == Video::VideoDownloader::State::CEHCK_NOT_RUN && messageBox) {
        // Recorded like any overlay, so that openCanvas switches it off when another one opens.
        activeCanvas = messageBox.get();
        messageBox->Activate(UI::MessageBoxType::OK, LanguageProvider::currentLanguage().getText("VIDEO_CEHCK_NOT_RUN"), 0);
    }
}

void MainInterface::resolutionChangeRequested(const std::string& resolution) {
    if (settingsCanvas) settingsCanvas->closeMe();
    engine::Resolution requested;
    try {
        // Text that cannot be parsed throws; the error is logged and the screen stays as it was.
        // The settings overlay has been closed by then.
        requested = Data::StringUtils::stringToResolution(resolution);
    } catch (const std::exception& e) {
        engine::Console::logError(std::string("MainInterface: ") + e.what(), this);
        return;
    }
    if (!settings || !messageBox) return;
    // Must be read before the switch; afterwards it would give the new resolution and a NO would
    // have nothing to return to.
    oldResolution = settings->getActualCurrentResolution();
    switchResolution(requested, settings->isFullScreen());
    activeCanvas = messageBox.get();
    messageBox->Activate(UI::MessageBoxType::YES_NO_TIMEOUT, RESOLUTION_QUESTION, RESOLUTION_TIMEOUT);
    messageBox->MessageBoxButtonPressed.add(*this, [this](UI::MessageBoxButton b) { resolutionAnswer(b); });
}

// Going from 1280x720 to 1024x768, YES hands the resolution then in use, 1024x768, to the
// settings; NO switches back to 1280x720 and stores nothing.
void MainInterface::resolutionAnswer(UI::MessageBoxButton answer) {
    activeCanvas = nullptr;
    if (!settings) return;
    if (answer == UI::MessageBoxButton::YES) settings->resolution(settings->getActualCurrentResolution());
    else if (answer == UI::MessageBoxButton::NO) switchResolution(oldResolution, settings->isFullScreen());
}

void MainInterface::switchResolution(const engine::Resolution& resolution, bool fullScreen) {
    engine::Screen::setResolution(resolution.width, resolution.height, fullScreen);
    // The camera is optional, but when present its aspect must follow the new size.
    if (Common::OSKCam::Instance) Common::OSKCam::Instance->updateAspect(resolution.width, resolution.height);
}

REGISTER_COMPONENT(MainInterface);

}  // namespace OskUtils::Interface
