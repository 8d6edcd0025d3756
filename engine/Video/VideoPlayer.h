#pragma once
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Scene/Fields.h"
#include "engine/Video/VideoError.h"
#include "engine/Video/VideoFrame.h"

namespace engine {

class MpvSession;

// Plays a film into a picture in memory (see VideoDisplay for showing it) and its sound
// to the same output as every other sound. A path is absolute or relative to the
// streaming-assets folder. The events come from the component's update:
// readyToPlay once the film is open (duration known), firstFrameReady once its first
// picture is there, finishedPlaying at its end, error when it cannot be played.
//
// On the fixed clock (headless runs, tests) the film follows the world's frames: each
// frame moves it on by the frame's unscaled time and shows the picture due then, so a
// 2 s film ends after exactly 2 s of frames. Otherwise it plays in real time, timed by
// its sound.
class VideoPlayer : public Component {
public:
    static void reflect(Fields<VideoPlayer>& f) {
        f.field("path", &VideoPlayer::path_).field("playOnStart", &VideoPlayer::playOnStart_).field("volume", &VideoPlayer::volume_);
    }

    VideoPlayer();
    ~VideoPlayer() override;

    // Opens a film, closing the one before; with `autoStart` it plays once it is ready.
    void openMedia(const std::string& path, bool autoStart = true);
    void closeMedia();
    void play();
    void pause();
    // Pauses and goes back to the start.
    void stop();
    void seek(double seconds);

    bool isPlaying() const { return playing_; }
    // Open and ready: its duration and first picture are known.
    bool isPrepared() const { return ready_; }
    // Whether the open film has a sound track being played.
    bool hasSound() const;
    double duration() const;
    double currentTime() const;
    float volume() const { return volume_; }
    void setVolume(float volume);  // 0 to 1

    // The path the film was opened from, as given, and as a file.
    const std::string& path() const { return path_; }
    const std::string& mediaFile() const { return file_; }
    // The newest picture; empty before the first one.
    const VideoFrame& frame() const { return frame_; }
    // The film's own picture size (0 x 0 before its first picture); frame() has it unless
    // another size was asked for.
    int filmWidth() const;
    int filmHeight() const;
    // Pictures at this size from now on (0 x 0: the film's own), for a picture drawn at
    // another size. On the fixed clock the next frame shows the picture at its new size.
    void setPictureSize(int width, int height);

    Event<> readyToPlay;
    Event<> firstFrameReady;
    Event<> finishedPlaying;
    Event<VideoError> error;

    void start() override;
    void update() override;
    // Without a film open (and no error to tell) its frames do nothing.
    bool isIdle() const override { return !session_ && pendingError_ == VideoError::None; }
    void onDisable() override;
    void onDestroy() override;
    // A playing film stands still while the window is in the background.
    void onApplicationPause(bool paused) override;

private:
    bool ensureSession();
    void fail(VideoError code, const std::string& detail);
    void onLoaded();
    void advanceFilm(double dt);
    void finish();
    void takePicture();
    void passPictureSize();
    bool stepped() const { return stepped_; }

    std::string path_;
    bool playOnStart_ = true;
    float volume_ = 1.0f;

    std::unique_ptr<MpvSession> session_;
    bool stepped_ = false;
    std::string file_;
    bool requested_ = false;  // a film was asked for (the path field then waits)
    bool opening_ = false;
    bool autoStart_ = true;
    bool ready_ = false;
    bool firstFrameRaised_ = false;
    bool playing_ = false;
    bool finished_ = false;
    double filmTime_ = 0;  // stepped films: the world's time since the start of the film
    VideoFrame frame_;
    int wantedWidth_ = 0, wantedHeight_ = 0;  // asked for
    int askedWidth_ = 0, askedHeight_ = 0;    // passed on to the session
    uint64_t picturesAtOpen_ = 0;
    VideoError pendingError_ = VideoError::None;
};

}  // namespace engine
