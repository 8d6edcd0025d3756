/*
 * Plays one film at a time through an MpvSession and reports its progress as events. Opening only
 * starts the load; update later sees it finish, raises readyToPlay, and from then on passes the
 * picture size, takes the newest picture and moves the film on. In real time the library runs the
 * film and keeps its time. With a fixed world clock the library stays paused, filmTime_ leads, and
 * frames are stepped to catch up with it. Event handlers may close the film or destroy the
 * component, so state is checked again after them.
 */
#include "engine/Video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/Audio/AudioDevice.h"
#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Video/MpvSession.h"

namespace engine {

REGISTER_COMPONENT(VideoPlayer);

namespace fs = std::filesystem;

namespace {
constexpr double openTimeout = 10.0;  // seconds for a stepped film to show its first picture
constexpr double resizeTimeout = 2.0;  // ... and a picture at a new size
constexpr double epsilon = 1e-6;

// Relative paths stay inside the streaming-assets folder.
std::optional<fs::path> resolve(const std::string& path) {
    fs::path p(path);
    if (p.is_absolute()) return p.lexically_normal();
    fs::path rel = p.lexically_normal();
    // Normalising first leaves any climb out of the folder at the front: "clips/../../a.mp4"
    // becomes "../a.mp4" and is refused, while "clips/../a.mp4" becomes "a.mp4" and passes.
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    return (Resources::streamingAssetsPath() / rel).lexically_normal();
}
}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

// The session is made with the first film and kept for later ones, so the choice between stepped
// and real time holds until onDestroy.
bool VideoPlayer::ensureSession() {
    if (session_) return true;
    MpvSession::Options options;
    options.stepped = world().clock().isFixed();
    // The same output as every other sound: none when that goes to the null output.
    options.silent = options.stepped || Application::isHeadless() || AudioDevice::get().output() != AudioOutput::Device;
    std::string whyNot;
    session_ = MpvSession::create(options, whyNot);
    if (!session_) {
        fail(VideoError::PlayerUnavailable, whyNot);
        return false;
    }
    stepped_ = options.stepped;
    session_->setVolume(volume_ * 100.0);
    return true;
}

void VideoPlayer::openMedia(const std::string& path, bool autoStart) {
    closeMedia();
    requested_ = true;
    path_ = path;
    autoStart_ = autoStart;
    auto file = resolve(path);
    // Set even for a refused path, because fail names the film by it.
    file_ = file ? file->string() : path;
    std::error_code ec;
    if (!file) return fail(VideoError::FileNotFound, "outside the streaming-assets folder");
    if (!fs::is_regular_file(*file, ec)) return fail(VideoError::FileNotFound, "no such file");
    if (!ensureSession()) return;
    // The session's count runs on across films, so it is noted before the load; only a higher
    // count means a picture of this film.
    picturesAtOpen_ = session_->pictures();
    session_->load(file_, true);  // started by us once it is ready
    askedWidth_ = askedHeight_ = 0;  // the size asked for is passed on again, for this film
    opening_ = true;
}

// Keeps the session, path_ and requested_. Emptying frame_ puts its serial back to 0, so the next
// film's first picture counts as newer.
void VideoPlayer::closeMedia() {
    if (session_ && (opening_ || ready_)) session_->unload();
    opening_ = ready_ = firstFrameRaised_ = playing_ = finished_ = false;
    filmTime_ = 0;
    frame_ = VideoFrame{};
    pendingError_ = VideoError::None;
    file_.clear();
}

void VideoPlayer::play() {
    if (opening_) {
        autoStart_ = true;
        return;
    }
    if (!ready_) return;
    if (finished_) {
        finished_ = false;
        seek(0);
    }
    playing_ = true;
    if (!stepped()) session_->setPaused(false);
}

void VideoPlayer::pause() {
    // Takes back a play asked for during loading, which would otherwise start the film in
    // onLoaded.
    if (opening_) autoStart_ = false;
    playing_ = false;
    if (session_ && ready_ && !stepped()) session_->setPaused(true);
}

void VideoPlayer::stop() {
    pause();
    if (!ready_) return;
    finished_ = false;
    seek(0);
}

void VideoPlayer::seek(double seconds) {
    if (!ready_) return;
    double end = session_->duration();
    // A duration of 0 means it is not known, and then only the lower limit applies.
    double t = std::max(0.0, end > 0 ? std::min(seconds, end) : seconds);
    if (t < end - epsilon) finished_ = false;
    if (!stepped()) {
        session_->seek(t);
        session_->setPaused(!playing_);
        return;
    }
    // The frame due at t: the last one that starts at or before it, and never past the last.
    double interval = session_->frameInterval();
    // At 25 frames a second, t = 0.1 gives 0.1 / 0.04 = 2.5, so frame 2 at 0.08. The epsilon keeps
    // a quotient such as 2.9999999 from falling to the frame before.
    double due = std::floor(t / interval + epsilon) * interval;
    // In a 10 s film, t = 10 would ask for a frame at 10.0; the last one starts at 9.96.
    if (end > 0) due = std::min(due, std::max(0.0, end - interval));
    if (session_->hasVideo()) session_->seekFrame(due);
    else session_->seek(due);
    // The time asked for, not the frame's start, so that later steps stay in time with the clock.
    filmTime_ = t;
    takePicture();
}

bool VideoPlayer::hasSound() const { return ready_ && session_->hasAudio(); }

double VideoPlayer::duration() const { return ready_ ? session_->duration() : 0.0; }

double VideoPlayer::currentTime() const {
    if (!ready_) return 0.0;
    return stepped() ? filmTime_ : session_->position();
}

void VideoPlayer::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (session_) session_->setVolume(volume_ * 100.0);
}

// Logs at once but leaves the error event to update, so openMedia returns before any handler runs.
// Clearing opening_ and ready_ also keeps update from reporting the same session failure again.
void VideoPlayer::fail(VideoError code, const std::string& detail) {
    Console::logError("Video error: " + (file_.empty() ? path_ : file_) + ": " + videoErrorName(code) +
                          (detail.empty() ? "" : " (" + detail + ")"),
                      this);
    opening_ = ready_ = playing_ = false;
    pendingError_ = code;
}

void VideoPlayer::start() {
    if (!path_.empty() && !requested_) openMedia(path_, playOnStart_);
}

void VideoPlayer::update() {
    Ref<Component> alive(this);
    if (session_) {
        if (opening_ && stepped()) {
            // A stepped film opens within the frame, so that every run sees the same frames.
            session_->waitFor([&] {
                return session_->failure() ||
                       (session_->loaded() && (!session_->hasVideo() || session_->pictures() > picturesAtOpen_));
            }, openTimeout);
        } else {
            session_->pump();
        }
        if (const auto& failure = session_->failure(); failure && (opening_ || ready_))
            fail(videoErrorFromMpv(failure->code), failure->message);
        else if (opening_ && session_->loaded()) onLoaded();
        else if (opening_ && stepped()) fail(VideoError::Generic, "the film did not open in time");
    }
    if (!alive) return;
    if (pendingError_ != VideoError::None) {
        VideoError code = pendingError_;
        // Cleared before the event: a handler may open another film, whose own error must not be
        // lost.
        pendingError_ = VideoError::None;
        error.invoke(code);
        return;
    }
    if (!ready_) return;
    // Before takePicture, so that a stepped film's picture at the new size is taken in this same
    // update.
    passPictureSize();
    takePicture();
    if (!alive || !ready_) return;
    if (playing_) advanceFilm(world().clock().unscaledDeltaTime());
}

void VideoPlayer::onLoaded() {
    opening_ = false;
    ready_ = true;
    Ref<Component> alive(this);
    readyToPlay.invoke();
    // The handler may have closed the film or started it already.
    if (alive && ready_ && autoStart_ && !playing_) play();
}

int VideoPlayer::filmWidth() const { return session_ ? session_->filmWidth() : 0; }
int VideoPlayer::filmHeight() const { return session_ ? session_->filmHeight() : 0; }

void VideoPlayer::setPictureSize(int width, int height) {
    wantedWidth_ = std::max(0, width);
    wantedHeight_ = std::max(0, height);
}

void VideoPlayer::passPictureSize() {
    if (wantedWidth_ == askedWidth_ && wantedHeight_ == askedHeight_) return;
    askedWidth_ = wantedWidth_;
    askedHeight_ = wantedHeight_;
    session_->setPictureSize(askedWidth_, askedHeight_);
    // The picture of this frame at its new size, so that every run sees the same frames.
    if (stepped() && session_->hasVideo() && session_->filmWidth() > 0)
        session_->waitFor([&] { return session_->hasSizedPictureAfter(frame_.serial) || session_->failure(); }, resizeTimeout);
}

void VideoPlayer::takePicture() {
    if (!session_->takeFrame(frame_) || firstFrameRaised_) return;
    firstFrameRaised_ = true;
    firstFrameReady.invoke();
}

void VideoPlayer::advanceFilm(double dt) {
    if (!stepped()) {
        if (session_->endReached()) finish();
        return;
    }
    double end = session_->duration();
    filmTime_ += dt;
    if (end > 0) filmTime_ = std::min(filmTime_, end);
    if (session_->hasVideo()) {
        double interval = session_->frameInterval();
        // Where the library really is, so steps do not add up rounding errors. With frames of 0.04
        // s and updates of 1/60 s, the first step from 0 comes at the third update, at 0.05; a
        // long dt takes several steps.
        double shown = session_->position();
        // Step while the next frame is due and there is one.
        while (shown + interval <= filmTime_ + epsilon && (end <= 0 || shown + interval < end - epsilon)) {
            if (!session_->stepFrame()) break;
            shown = session_->position();
        }
        Ref<Component> alive(this);
        takePicture();
        // The firstFrameReady handler may have paused or closed the film, which must not then be
        // finished.
        if (!alive || !playing_) return;
    }
    // Without a known duration, the library's end flag decides.
    if (end > 0 ? filmTime_ >= end - epsilon : session_->endReached()) finish();
}

// The flags are set before the event, so a handler that calls play starts the film again from 0.
void VideoPlayer::finish() {
    playing_ = false;
    finished_ = true;
    finishedPlaying.invoke();
}

void VideoPlayer::onDisable() { pause(); }

void VideoPlayer::onApplicationPause(bool paused) {
    // Stepped films follow the world's frames, which stop by themselves.
    if (!session_ || !ready_ || stepped() || !playing_) return;
    // playing_ stays true, so the return to the foreground resumes the film; one paused by pause()
    // is left alone above.
    session_->setPaused(paused);
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", currentTime());
    Console::log(std::string(paused ? "Film paused in the background at " : "Film goes on at ") + at + " s: " + path_);
}

void VideoPlayer::onDestroy() {
    closeMedia();
    session_.reset();
}

}  // namespace engine
