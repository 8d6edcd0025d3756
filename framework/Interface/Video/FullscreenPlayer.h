#pragma once
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Scene/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "engine/Video/VideoDisplay.h"
#include "engine/Video/VideoPlayer.h"
#include "framework/Data/ISettings.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/SceneInitMonitor.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "framework/Interface/Video/VideoPlayerNavigator.h"

namespace OskUtils::Interface::Video {

// The video scene's player: takes the pending film record, plays it with the controls the
// record asks for and hands over to its navigator when the film ends or the child acts.
class FullscreenPlayer : public engine::Component, public InterfacePlayList::IMovieConfigReceiver {
public:
    // Set at start-up to false; while true the scene plays a film of its own choosing.
    static bool isDebug;
    static constexpr float INIT_TIMEOUT_SECONDS = 10;

    engine::Ref<engine::GameObject> buttonFrame;
    engine::Ref<engine::Button> playButton, pauseButton, stopButton;
    engine::Ref<OskUtils::Events::MouseEventSystem> backButton, skipButton;
    engine::Ref<engine::Slider> volumeSlider, seekBar;
    engine::Ref<engine::Button> continueButton, restartButton;
    engine::Ref<engine::VideoDisplay> display;
    engine::Ref<VideoPlayerNavigator> navigator;
    engine::Ref<Navigation::SceneInitMonitor> sceneInitMonitor;

    engine::Ref<engine::VideoPlayer> video;
    bool UsesTempFiles = false;
    std::shared_ptr<MovieConfig> config;
    bool canClick = true;
    engine::Ref<engine::VideoPlayer> mediaPlayer;  // set once a film is ready
    Data::ISettings* settings = nullptr;           // the process's settings unless set before start
    bool seeking = false;
    bool sceneLoadFinished = false;
    // True while a press that began before the scene was shown is still held: its release
    // is no tap on the controls.
    bool staleHold = false;
    // The control bar steps aside after this long while a film plays and nobody moves the pointer.
    double controlsHideSeconds = 3;

    static void reflect(engine::Fields<FullscreenPlayer>& f);

    void LoadVideo(const std::shared_ptr<MovieConfig>& movie);
    void Play();
    void Pause();
    void Stop();
    void SetControlUIVisibility(bool state);
    void SetNavigator(VideoPlayerNavigator& replacement);
    void GetConfig() override;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void watchInitTimeout();
    void hookControls();
    void hookPlayback();
    void prepareAndOpen(const std::string& path, bool forceTempFile);
    bool playsFromTempFiles() const;
    void openFromStreamingAssets(const std::string& path);
    bool openFromDesktopFolder(const std::string& path);
    bool openFromResourceAsset(const std::string& path);
    void openCopy(const std::string& copy);
    void onReady();
    void onError(engine::VideoError code);
    enum class HandOver { TO_INTERFACE, VIDEO_DONE };
    void returnToInterface();
    void whenNavigatorFree(HandOver what);
    engine::Routine handOverWhenNavigatorFree(HandOver what);
    void handOver(HandOver what);
    void unload();
    void back();
    void skip();
    void doContinue();
    void restart();
    bool navigatorHasNoScenePending() const;
    void videoDone();
    void initDone();
    void showConfiguredControls();
    void showPlaying(bool playing);
    void handleKeys();
    void followSeekBar();
    bool acceptsTaps() const { return sceneLoadFinished && !staleHold; }
    static bool pointerHeld();
    void sceneShown();
    void hideIdleControls();
    bool controlsShouldShow() const;

    double idleSeconds_ = 0;
    engine::Vector3 lastPointer_{};
    bool controlsHidden_ = false;

    bool initTimeoutWatched_ = false;
    int openSerial_ = 0;  // a copy that finishes after a newer open is dropped
    // A copy was made that unloading leaves (it cleans only in FROM_FILE_SYSTEM mode);
    // it goes with the player.
    bool copyLeft_ = false;
};

}  // namespace OskUtils::Interface::Video
