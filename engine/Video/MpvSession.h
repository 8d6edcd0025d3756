#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/Video/VideoFrame.h"

struct mpv_handle;
struct mpv_render_context;

namespace engine {

class MpvLibrary;

// One instance of the media library (libmpv) that decodes a film into pictures in memory
// through its software renderer. The pictures are drawn on a thread of our own that
// calls nothing but the render functions, as the library demands of a render thread;
// every other call belongs to the main thread. The library is loaded with the first
// session (MpvLibrary) and held by each.
class MpvSession {
public:
    struct Options {
        bool silent = false;   // sound to the null output
        bool stepped = false;  // the caller moves the film on, frame by frame
    };
    struct Failure {
        int code;             // the library's error code
        std::string message;  // its last error line, if any
    };

    // Null when the library cannot start; `whyNot` then says why.
    static std::unique_ptr<MpvSession> create(const Options& options, std::string& whyNot);
    ~MpvSession();
    MpvSession(const MpvSession&) = delete;
    MpvSession& operator=(const MpvSession&) = delete;

    void load(const std::string& absolutePath, bool paused);
    void unload();
    void setPaused(bool paused);
    void seek(double seconds);  // to the frame shown at that time
    void setVolume(double percent);
    // Pictures at this size instead of the film's own (0 x 0: its own), for a picture drawn
    // at another size: scaling here saves the renderer a stretched copy of every picture.
    void setPictureSize(int width, int height);

    // Reads what the library reported since the last call.
    void pump();
    // Pumps until `done` holds; false when `seconds` passed first.
    bool waitFor(const std::function<bool()>& done, double seconds);
    // One frame on, waiting until it is drawn; false at the end of the film, on an error
    // or when the frame does not come.
    bool stepFrame();
    // To the frame that starts at `seconds`, waiting until it is drawn.
    bool seekFrame(double seconds);

    bool loaded() const { return loaded_; }
    bool hasVideo() const { return hasVideo_; }
    bool hasAudio() const { return hasAudio_; }
    double duration() const { return duration_; }
    double frameInterval() const { return frameInterval_; }
    // The film's own picture size; 0 x 0 until the library has said.
    int filmWidth() const { return filmWidth_; }
    int filmHeight() const { return filmHeight_; }
    // The time of the frame being shown, from the library.
    double position() const;
    bool endReached() const { return endReached_; }
    const std::optional<Failure>& failure() const { return failure_; }
    // Pictures drawn so far, redraws of the same picture not counted.
    uint64_t newFrames() const { return newFrames_.load(); }
    // Pictures drawn so far, redraws counted.
    uint64_t pictures() const { return pictures_.load(); }
    // Whether the newest picture is newer than `serial` and at the size asked for.
    bool hasSizedPictureAfter(uint64_t serial);
    // Swaps the newest picture into `frame`; false when there is nothing newer.
    bool takeFrame(VideoFrame& frame);

private:
    MpvSession(const Options& options, std::shared_ptr<const MpvLibrary> library)
        : options_(options), lib_(std::move(library)) {}
    bool start(std::string& whyNot);
    void renderLoop();
    void drawInto(VideoFrame& target, int width, int height);
    void setTargetSize(int width, int height);
    void applyPictureSize();
    void command(std::initializer_list<const char*> args);
    bool trackChosen(const char* property) const;
    bool awaitPicture(uint64_t freshBefore, const std::function<bool()>& arrived);

    Options options_;
    std::shared_ptr<const MpvLibrary> lib_;  // let go after the session is torn down
    mpv_handle* mpv_ = nullptr;
    mpv_render_context* render_ = nullptr;

    // Main thread only.
    int64_t entry_ = -1;  // the playlist entry of the file being played
    bool loaded_ = false;
    bool hasVideo_ = false;
    bool hasAudio_ = false;
    bool endReached_ = false;
    double duration_ = 0;
    double frameInterval_ = 1.0 / 25;
    int filmWidth_ = 0, filmHeight_ = 0;
    int wantedWidth_ = 0, wantedHeight_ = 0;
    int pictureWidth_ = 0, pictureHeight_ = 0;  // what the render thread was told
    std::optional<Failure> failure_;
    std::string lastLogLine_;

    // Shared with the render thread and the library's callbacks.
    std::mutex lock_;
    std::condition_variable renderWake_;  // the render thread waits on it
    std::condition_variable mainWake_;    // waitFor waits on it
    bool updatePending_ = false;
    bool resized_ = false;
    bool eventsPending_ = false;
    bool quit_ = false;
    int targetWidth_ = 0, targetHeight_ = 0;
    VideoFrame ready_;  // the newest finished picture
    std::atomic<uint64_t> pictures_{0};
    std::atomic<uint64_t> newFrames_{0};
    std::thread renderThread_;
};

}  // namespace engine
