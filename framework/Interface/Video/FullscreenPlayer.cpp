/*
 * Plays one film in a scene of its own: takes the pending MovieConfig, opens the film, runs its
 * controls and hands over to a navigator when it ends, fails or is left. start hooks up the events
 * before GetConfig opens the film; the player's ready events then set mediaPlayer, and until that
 * is set, update handles no keys, seeking or hiding of controls. The film may come from a desktop
 * folder, a resource, a temporary copy or the streaming assets. canClick lets one navigation
 * command through per loaded film.
 */
#include "framework/Interface/Video/FullscreenPlayer.h"

#include <filesystem>

#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/UiSystem.h"
#include "framework/Common/Logging/OSKLogger.h"
#include "framework/Data/IO/IOUtility.h"
#include "framework/Data/SaveDataManager.h"
#include "framework/Data/SettingsFactory.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Navigation/SceneNames.h"

using OskUtils::Interface::Navigation::SceneNames;

namespace OskUtils::Interface::Video {

REGISTER_COMPONENT(FullscreenPlayer);

using engine::Console;
using Data::MobileVideoPlaybackMode;
using Data::IO::IOUtility;

bool FullscreenPlayer::isDebug = true;

void FullscreenPlayer::reflect(engine::Fields<FullscreenPlayer>& f) {
    f.field("buttonFrame", &FullscreenPlayer::buttonFrame)
        .field("playButton", &FullscreenPlayer::playButton)
        .field("pauseButton", &FullscreenPlayer::pauseButton)
        .field("stopButton", &FullscreenPlayer::stopButton)
        .field("backButton", &FullscreenPlayer::backButton)
        .field("skipButton", &FullscreenPlayer::skipButton)
        .field("volumeSlider", &FullscreenPlayer::volumeSlider)
        .field("seekBar", &FullscreenPlayer::seekBar)
        .field("continueButton", &FullscreenPlayer::continueButton)
        .field("restartButton", &FullscreenPlayer::restartButton)
        .field("display", &FullscreenPlayer::display)
        .field("navigator", &FullscreenPlayer::navigator)
        .field("SceneInitMonitor", &FullscreenPlayer::sceneInitMonitor);
}

namespace {
// A null component is ignored, so a scene may leave controls out.
void setVisible(engine::Component* c, bool visible) {
    if (c) c->gameObject().setActive(visible);
}
}  // namespace

// The navigator may start waiting for this scene before its first frame, so the
// time-out has to be in place from the moment the scene wakes.
void FullscreenPlayer::awake() { watchInitTimeout(); }

// Called from awake and again from start, in case no monitor could be found the first time; the
// flag keeps TimedOut from getting a second handler. The monitor comes from the field, else from
// this object, else from the shared instance.
void FullscreenPlayer::watchInitTimeout() {
    if (initTimeoutWatched_) return;
    if (!sceneInitMonitor) sceneInitMonitor = gameObject().getComponent<Navigation::SceneInitMonitor>();
    if (!sceneInitMonitor) sceneInitMonitor = Navigation::SceneInitMonitor::Instance;
    if (!sceneInitMonitor) return;
    initTimeoutWatched_ = true;
    sceneInitMonitor->SetTimeout(INIT_TIMEOUT_SECONDS);
    // A film that takes too long is treated as finished, so the sequence moves on instead of
    // stopping here.
    sceneInitMonitor->TimedOut.add(*this, [this] {
        Console::logError("SceneInitMonitor timed out!");
        whenNavigatorFree(HandOver::VIDEO_DONE);
    });
}

void FullscreenPlayer::start() {
    UsesTempFiles = true;
    watchInitTimeout();
    if (isDebug) {
        // A reference set earlier stays: a second one is refused by the factory.
        if (!Data::SettingsFactory::Settings()) Data::SettingsFactory::SetSettingsReference(Data::SaveDataManager::getInstance());
        MovieConfig::Create("cap1part2.mp4", SceneNames::INTERFACE, SceneNames::INTERFACE, true, true, true, true, false,
                            MovieConfig::MovieType::NORMAL, false);
    }
    if (!navigator) navigator = &gameObject().addComponent<DefaultVideoPlayerNavigator>();
    if (!video) video = gameObject().getComponent<engine::VideoPlayer>();
    if (!settings) settings = Data::SettingsFactory::Settings();
    if (volumeSlider && settings) {
        // The value is set before the listener is added, so showing the stored volume does not
        // write it back.
        volumeSlider->setValue(settings->MovieVolume());
        volumeSlider->onValueChanged.add(*this, [this](float v) {
            if (settings) settings->MovieVolume(v);
            if (mediaPlayer) mediaPlayer->setVolume(v);
        });
    }
    hookControls();
    hookPlayback();
    // Comes last because it opens the film, whose events need the handlers added above.
    GetConfig();
}

void FullscreenPlayer::hookControls() {
    // Every control takes only taps that began once the scene was shown: a finger still
    // tapping at the game it left must not pause or end the film.
    auto onTap = [this](void (FullscreenPlayer::*action)()) {
        return [this, action] {
            if (acceptsTaps()) (this->*action)();
        };
    };
    auto onClickOf = [this](void (FullscreenPlayer::*action)()) {
        return [this, action](engine::GameObject*, OskUtils::Events::MouseEventType type) {
            if (type == OskUtils::Events::MouseEventType::CLICK && acceptsTaps()) (this->*action)();
        };
    };
    if (playButton) playButton->onClick.add(*this, onTap(&FullscreenPlayer::Play));
    if (pauseButton) pauseButton->onClick.add(*this, onTap(&FullscreenPlayer::Pause));
    if (stopButton) stopButton->onClick.add(*this, onTap(&FullscreenPlayer::Stop));
    if (backButton) backButton->MouseEvent.add(*this, onClickOf(&FullscreenPlayer::back));
    if (skipButton) skipButton->MouseEvent.add(*this, onClickOf(&FullscreenPlayer::skip));
    if (continueButton) continueButton->onClick.add(*this, onTap(&FullscreenPlayer::doContinue));
    if (restartButton) restartButton->onClick.add(*this, onTap(&FullscreenPlayer::restart));
}

void FullscreenPlayer::hookPlayback() {
    // Both ready events lead to onReady, so it has to bear running twice for one film.
    if (video) {
        video->readyToPlay.add(*this, [this] { onReady(); });
        video->firstFrameReady.add(*this, [this] { onReady(); });
        video->finishedPlaying.add(*this, [this] { videoDone(); });
        video->error.add(*this, [this](engine::VideoError code) { onError(code); });
    }
    // This listener is registered without an owner and may outlive the player, so it holds a Ref
    // and tests it before use.
    Events::NavigationEventSystem::getInstance().addNavigationCompleteListener(
        [self = engine::Ref<FullscreenPlayer>(this)](const Events::NavigationEventParamsPtr&) {
            if (self) self->sceneShown();
        });
}

void FullscreenPlayer::GetConfig() {
    config = MovieConfig::Consume();
    // The navigator shares the configuration, null included, before anything below can ask it to
    // navigate.
    if (navigator) navigator->config = config;
    canClick = true;
    if (!config) {
        returnToInterface();
        Console::logError("No MovieConfig was found, it was either already consumed, or never created!");
        return;
    }
    LoadVideo(config);
    SetControlUIVisibility(config->showControlUI);
    showConfiguredControls();
}

// Needs a configuration. Restart and continue take the place of back and skip; hideBackButton is
// applied last, so it wins in either case.
void FullscreenPlayer::showConfiguredControls() {
    if (config->showRestartAndContinue) {
        setVisible(backButton.get(), false);
        setVisible(skipButton.get(), false);
        setVisible(continueButton.get(), true);
        setVisible(restartButton.get(), true);
    } else {
        setVisible(backButton.get(), true);
        setVisible(skipButton.get(), config->skipable);
        setVisible(continueButton.get(), false);
        setVisible(restartButton.get(), false);
    }
    if (config->hideBackButton) setVisible(backButton.get(), false);
}

// Passes on the configuration already taken by GetConfig, which a replacement would otherwise
// lack.
void FullscreenPlayer::SetNavigator(VideoPlayerNavigator& replacement) {
    navigator = &replacement;
    navigator->config = config;
}

// Closes the film before it in every case; with a null movie that is all it does.
void FullscreenPlayer::LoadVideo(const std::shared_ptr<MovieConfig>& movie) {
    canClick = true;
    unload();
    if (!movie) return;
    prepareAndOpen(movie->targetMovie, movie->type == MovieConfig::MovieType::FORCED_TEMP_FILE);
}

// True only when this player allows temporary files and the user's setting asks for the file
// system; missing settings count as no.
bool FullscreenPlayer::playsFromTempFiles() const {
    return UsesTempFiles && settings && settings->MobileVideoPlaybackMode() == MobileVideoPlaybackMode::FROM_FILE_SYSTEM;
}

// Tries the desktop folder and the resources first, then the streaming assets, unless the settings
// or the film's type ask for a temporary copy.
void FullscreenPlayer::prepareAndOpen(const std::string& path, bool forceTempFile) {
    if (!video) return;
    // Marks this attempt. If film 1 is still being copied when film 2 is opened, the counter
    // stands at 2 and the result carrying 1 is dropped.
    int serial = ++openSerial_;
    if (openFromDesktopFolder(path)) return;
    if (!playsFromTempFiles() && !forceTempFile) {
        openFromStreamingAssets(path);
        return;
    }
    startRoutine(IOUtility::GetRawFileFromStreamingAsset(
        path, [self = engine::Ref<FullscreenPlayer>(this), path, serial](Data::IO::StreamingAssetsLoadResult result) {
            if (!self || serial != self->openSerial_) return;
            if (!result.Success) {
                Common::Logging::OSKLogger::LogError("Failed to load video from streaming assets! " + path + ": " + result.Error +
                                                     "; it plays from the streaming assets instead");
                self->openFromStreamingAssets(path);
                return;
            }
            self->openCopy(result.FileName);
        }));
}

// The scene is reported as initialised here without waiting for the film's first frame.
void FullscreenPlayer::openFromStreamingAssets(const std::string& path) {
    initDone();
    video->openMedia(path, true);
}

void FullscreenPlayer::openCopy(const std::string& copy) {
    // A forced copy or one made from a resource exists although playsFromTempFiles() is false; the
    // mark makes onDestroy pass true to CleanTempFiles all the same.
    if (!playsFromTempFiles()) copyLeft_ = true;
    video->openMedia(copy, true);
    initDone();
}

// Desktop installs may keep their films in a "Video" folder: beside the content on macOS,
// in the working folder elsewhere. A film missing there may be a resource; with neither it
// plays from the streaming assets like everywhere else.
bool FullscreenPlayer::openFromDesktopFolder(const std::string& path) {
    if (engine::Application::isMobilePlatform() || !engine::Resources::staysInside(path)) return false;
    std::filesystem::path file = engine::Application::platform() == engine::RuntimePlatform::OSXPlayer
                                     ? engine::Application::streamingAssetsPath().parent_path() / "Video" / path
                                     : std::filesystem::path(".") / "Video" / path;
    // With the error code the check does not throw, and a folder that cannot be read counts as a
    // missing film.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return openFromResourceAsset(path);
    initDone();
    video->openMedia(std::filesystem::absolute(file, ec).lexically_normal().string(), true);
    return true;
}

// The resource named like the film without its extension, written to a temporary ".mp4".
bool FullscreenPlayer::openFromResourceAsset(const std::string& path) {
    auto bytes = engine::Resources::loadBytes(std::filesystem::path(path).replace_extension().string());
    if (!bytes) return false;
    std::string copy;
    try {
        copy = IOUtility::WriteToTempFile(*bytes, ".mp4");
    } catch (const std::exception& e) {
        Common::Logging::OSKLogger::LogError("Failed to write the film " + path + " to a temporary file: " + e.what() +
                                             "; it plays from the streaming assets instead");
        return false;
    }
    openCopy(copy);
    return true;
}

// Sets mediaPlayer, which Pause, Stop and update wait for. The seek bar gets its range only now,
// because it needs the length of the opened film.
void FullscreenPlayer::onReady() {
    if (!video) return;
    mediaPlayer = video;
    if (seekBar) {
        seekBar->setMinValue(0);
        seekBar->setMaxValue(float(video->duration()));
    }
    if (settings) video->setVolume(settings->MovieVolume());
    // White leaves the picture's colours unchanged; unload had turned the display black.
    if (display) display->color = engine::Color{1, 1, 1, 1};
    Play();
}

// The navigator refuses a change while the one into this scene still runs, and a film
// can fail (or the wait for it run out) before that one ends; the hand-over waits for it
// rather than being lost.
void FullscreenPlayer::returnToInterface() { whenNavigatorFree(HandOver::TO_INTERFACE); }

void FullscreenPlayer::whenNavigatorFree(HandOver what) {
    if (Navigation::Navigator::getInstance().isLoading()) {
        startRoutine(handOverWhenNavigatorFree(what));
        return;
    }
    handOver(what);
}

engine::Routine FullscreenPlayer::handOverWhenNavigatorFree(HandOver what) {
    while (Navigation::Navigator::getInstance().isLoading()) co_await engine::nextFrame();
    handOver(what);
}

void FullscreenPlayer::handOver(HandOver what) {
    // Looked at only now, since SetNavigator may have replaced it during the wait.
    if (!navigator) return;
    if (what == HandOver::TO_INTERFACE)
        navigator->loadScene(SceneNames::INTERFACE);
    else
        navigator->videoDone();
}

void FullscreenPlayer::onError(engine::VideoError code) {
    returnToInterface();
    Console::logError(std::string("Error playing video:") + engine::videoErrorName(code));
}

// Without a ready film this loads the configured one, and onReady calls Play again once it can
// run. The same path starts a film anew after Stop, which clears mediaPlayer.
void FullscreenPlayer::Play() {
    if (!mediaPlayer) {
        LoadVideo(config);
        return;
    }
    mediaPlayer->play();
    if (config && config->showControlUI) showPlaying(true);
}

void FullscreenPlayer::Pause() {
    if (!mediaPlayer) return;
    mediaPlayer->pause();
    if (config && config->showControlUI) showPlaying(false);
}

void FullscreenPlayer::Stop() {
    if (!mediaPlayer) return;
    mediaPlayer->stop();
    unload();
    if (config && config->showControlUI) showPlaying(false);
}

void FullscreenPlayer::showPlaying(bool playing) {
    setVisible(pauseButton.get(), playing);
    setVisible(playButton.get(), !playing);
}

void FullscreenPlayer::SetControlUIVisibility(bool state) {
    if (buttonFrame) buttonFrame->setActive(state);
    // When the bar comes back, its play and pause buttons are matched to the player, whose state
    // may have changed meanwhile.
    if (state && mediaPlayer) showPlaying(mediaPlayer->isPlaying());
}

void FullscreenPlayer::unload() {
    // Closed first, so that the player is done with a temporary copy before the files are cleaned
    // up.
    if (video) video->closeMedia();
    mediaPlayer = nullptr;
    seeking = false;
    IOUtility::CleanTempFiles(playsFromTempFiles());
    if (display) display->color = engine::Color{0, 0, 0, 1};
    if (seekBar) {
        seekBar->setMinValue(0);
        seekBar->setMaxValue(0);
        // Emptying the bar is not a move by the user, so its listeners are not told.
        seekBar->setValueWithoutNotify(0);
    }
}

bool FullscreenPlayer::navigatorHasNoScenePending() const {
    return Navigation::Navigator::getInstance().sceneToLoad().empty();
}

// Does nothing while a scene is waiting to be loaded. canClick is cleared before navigating, so a
// second tap cannot start another change; GetConfig and LoadVideo set it again.
void FullscreenPlayer::back() {
    if (!canClick || !navigatorHasNoScenePending() || !navigator) return;
    canClick = false;
    navigator->goBack();
}

void FullscreenPlayer::doContinue() {
    if (!canClick || !navigatorHasNoScenePending() || !navigator) return;
    canClick = false;
    navigator->doContinue();
}

void FullscreenPlayer::restart() {
    if (!canClick || !navigatorHasNoScenePending() || !navigator) return;
    canClick = false;
    navigator->doRestart();
}

void FullscreenPlayer::skip() {
    if (!canClick || Navigation::Navigator::getInstance().isLoading() || !navigator) return;
    canClick = false;
    navigator->doSkip();
}

void FullscreenPlayer::initDone() {
    // The monitor's own flag keeps a second film, or the end of this one, from reporting again.
    if (sceneInitMonitor && !sceneInitMonitor->IsInitDone) sceneInitMonitor->InitDone();
}

void FullscreenPlayer::videoDone() {
    initDone();
    if (navigator) navigator->videoDone();
}

// A press already held when the scene appears began in the scene before; staleHold marks it until
// update finds nothing held.
void FullscreenPlayer::sceneShown() {
    sceneLoadFinished = true;
    staleHold = pointerHeld();
}

bool FullscreenPlayer::pointerHeld() {
    return engine::Input::getMouseButton(0) || engine::Input::touchCount() > 0;
}

void FullscreenPlayer::update() {
    // Stands before the mediaPlayer test, because the finger may be lifted while the film is still
    // loading.
    if (staleHold && !pointerHeld()) staleHold = false;
    if (!mediaPlayer) return;
    handleKeys();
    followSeekBar();
    // Runs after followSeekBar, so it sees a drag that began or ended in this frame.
    hideIdleControls();
}

// The bar may hide only while the film runs, no seek is in progress and the idle time has reached
// controlsHideSeconds.
bool FullscreenPlayer::controlsShouldShow() const {
    return !mediaPlayer || !mediaPlayer->isPlaying() || seeking || idleSeconds_ < controlsHideSeconds;
}

// Shown again by any movement or press; a press on the hidden bar only brings it back.
void FullscreenPlayer::hideIdleControls() {
    if (!config || !config->showControlUI || !buttonFrame) return;
    engine::Vector3 pointer = engine::Input::mousePosition();
    bool touched = pointer != lastPointer_ || engine::Input::getMouseButtonDown(0) || engine::Input::touchCount() > 0;
    lastPointer_ = pointer;
    // Unscaled time keeps the count going when the game's time is slowed or stopped.
    idleSeconds_ = touched ? 0 : idleSeconds_ + engine::Time::unscaledDeltaTime();
    bool hide = !controlsShouldShow();
    // Passes only on a change, or the buttons would be switched every frame.
    if (hide == controlsHidden_) return;
    controlsHidden_ = hide;
    SetControlUIVisibility(!hide);
}

// Escape and Return end a skippable film through videoDone, the way its natural end does, and not
// through the navigator's doSkip. Keys count only once the scene is shown, and clearing canClick
// keeps a second key from repeating the hand-over.
void FullscreenPlayer::handleKeys() {
    if (!config || !config->skipable || !sceneLoadFinished || !canClick) return;
    if (!engine::Input::getKeyDown(engine::KeyCode::Escape) && !engine::Input::getKeyDown(engine::KeyCode::Return)) return;
    canClick = false;
    videoDone();
}

// The press is taken before the bar is followed and the release after, so that the
// place first touched and the place let go are where the film goes.
void FullscreenPlayer::followSeekBar() {
    if (!seekBar || !mediaPlayer) return;
    // Seeking begins in the frame of the press, and only if the bar is then the selected object.
    if (engine::Input::getMouseButtonDown(0) && acceptsTaps() &&
        engine::UiSystem::currentSelectedObject() == &seekBar->gameObject()) {
        Console::log("should start seeking!");
        seeking = true;
    }
    if (seeking) {
        // The film is held still during the drag and moved to the bar's value every frame.
        if (mediaPlayer->isPlaying()) mediaPlayer->pause();
        mediaPlayer->seek(seekBar->value());
    } else {
        // Here the bar follows the film, which must not look like a change by the user.
        seekBar->setValueWithoutNotify(float(mediaPlayer->currentTime()));
    }
    if (engine::Input::getMouseButtonUp(0) && seeking) {
        Console::log("should stop seeking!");
        seeking = false;
        // The film runs on after the drag even if it was paused before.
        Play();
    }
}

void FullscreenPlayer::onDestroy() {
    // Makes the serial of a copy still under way out of date, so its result is not opened by a
    // player that is going away.
    ++openSerial_;
    stopAllRoutines();
    IOUtility::CleanTempFiles(playsFromTempFiles() || copyLeft_);
}

}  // namespace OskUtils::Interface::Video
