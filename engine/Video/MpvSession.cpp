#include "engine/Video/MpvSession.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Video/MpvLibrary.h"

namespace engine {

namespace {

constexpr uint64_t observeEof = 1, observeDuration = 2;
constexpr double stepTimeout = 5.0;
// The alpha byte of a little-endian BGRA word.
constexpr uint32_t opaque = 0xff000000u;
typedef uint32_t Block __attribute__((vector_size(64), may_alias));

}  // namespace

std::unique_ptr<MpvSession> MpvSession::create(const Options& options, std::string& whyNot) {
    std::shared_ptr<const MpvLibrary> library = MpvLibrary::acquire(whyNot);
    if (!library) return nullptr;
    std::unique_ptr<MpvSession> session(new MpvSession(options, std::move(library)));
    if (!session->start(whyNot)) return nullptr;
    return session;
}

bool MpvSession::start(std::string& whyNot) {
    mpv_ = lib_->create();
    if (!mpv_) {
        whyNot = "the media library could not be created";
        return false;
    }
    auto set = [&](const char* name, const char* value) { lib_->set_option_string(mpv_, name, value); };
    // Pictures come to us; nothing of the library's own desktop behaviour is wanted:
    // no configuration files, scripts, key bindings, on-screen display, or files and
    // references found next to or inside the film.
    set("vo", "libmpv");
    set("config", "no");
    set("terminal", "no");
    set("load-scripts", "no");
    set("ytdl", "no");
    set("osc", "no");
    set("load-stats-overlay", "no");
    set("load-osd-console", "no");
    set("load-auto-profiles", "no");
    set("input-default-bindings", "no");
    set("input-vo-keyboard", "no");
    set("osd-level", "0");
    set("sub-auto", "no");
    set("audio-file-auto", "no");
    set("cover-art-auto", "no");
    set("audio-display", "no");
    set("access-references", "no");
    set("hwdec", "no");
    set("idle", "yes");
    set("keep-open", "yes");  // the last picture stays when the film ends
    set("hr-seek", "yes");
    // The picture fills the size asked for: its shape is kept by whoever asks
    // (VideoDisplay), and the scaling is the renderer's own kind, bilinear.
    set("keepaspect", "no");
    set("zimg-scaler", "bilinear");
    // Threads cost CPU time in hand-overs: one picture of a 1280 x 720 film at 20 frames a
    // second needs a few milliseconds of one core to convert and scale, and two decoding
    // threads are ahead of it (measured: about 0.2 s less CPU up to the home screen).
    set("zimg-threads", "1");
    set("vd-lavc-threads", "2");
    set("pause", "yes");
    if (options_.silent) set("ao", "null");
    if (options_.stepped) {
        // Nothing waits on the wall clock: each step decodes the next frame at once.
        set("untimed", "yes");
        set("ao-null-untimed", "yes");
        set("framedrop", "no");
    }
    if (lib_->initialize(mpv_) < 0) {
        whyNot = "the media library could not start";
        return false;
    }
    lib_->request_log_messages(mpv_, "error");
    lib_->observe_property(mpv_, observeEof, "eof-reached", MPV_FORMAT_FLAG);
    lib_->observe_property(mpv_, observeDuration, "duration", MPV_FORMAT_DOUBLE);

    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (lib_->render_context_create(&render_, mpv_, params) < 0) {
        render_ = nullptr;
        whyNot = "the media library's software renderer could not start";
        return false;
    }
    lib_->set_wakeup_callback(
        mpv_,
        [](void* self) {
            auto* s = static_cast<MpvSession*>(self);
            std::lock_guard<std::mutex> g(s->lock_);
            s->eventsPending_ = true;
            s->mainWake_.notify_all();
        },
        this);
    lib_->render_context_set_update_callback(
        render_,
        [](void* self) {
            auto* s = static_cast<MpvSession*>(self);
            std::lock_guard<std::mutex> g(s->lock_);
            s->updatePending_ = true;
            s->renderWake_.notify_all();
        },
        this);
    renderThread_ = std::thread([this] { renderLoop(); });
    return true;
}

MpvSession::~MpvSession() {
    if (renderThread_.joinable()) {
        {
            std::lock_guard<std::mutex> g(lock_);
            quit_ = true;
        }
        renderWake_.notify_all();
        renderThread_.join();
    }
    if (render_) {
        lib_->render_context_set_update_callback(render_, nullptr, nullptr);
        lib_->render_context_free(render_);
    }
    if (mpv_) {
        lib_->set_wakeup_callback(mpv_, nullptr, nullptr);
        lib_->terminate_destroy(mpv_);
    }
}

void MpvSession::command(std::initializer_list<const char*> args) {
    std::vector<const char*> list(args);
    list.push_back(nullptr);
    lib_->command(mpv_, list.data());
}

void MpvSession::load(const std::string& absolutePath, bool paused) {
    loaded_ = hasVideo_ = hasAudio_ = endReached_ = false;
    duration_ = 0;
    // Another film may have another shape: its own size until it is asked for again.
    filmWidth_ = filmHeight_ = wantedWidth_ = wantedHeight_ = pictureWidth_ = pictureHeight_ = 0;
    failure_.reset();
    lastLogLine_.clear();
    entry_ = -1;
    {
        std::lock_guard<std::mutex> g(lock_);
        ready_ = VideoFrame{};
    }
    setPaused(paused);
    command({"loadfile", absolutePath.c_str(), "replace"});
}

void MpvSession::unload() {
    command({"stop"});
    loaded_ = hasVideo_ = hasAudio_ = endReached_ = false;
    duration_ = 0;
    entry_ = -1;
    std::lock_guard<std::mutex> g(lock_);
    ready_ = VideoFrame{};
}

void MpvSession::setPaused(bool paused) {
    int flag = paused ? 1 : 0;
    lib_->set_property(mpv_, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvSession::seek(double seconds) {
    endReached_ = false;
    std::string at = std::to_string(seconds);
    command({"seek", at.c_str(), "absolute+exact"});
}

void MpvSession::setVolume(double percent) { lib_->set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &percent); }

double MpvSession::position() const {
    double t = 0;
    if (lib_->get_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &t) < 0) return 0;
    return t;
}

bool MpvSession::trackChosen(const char* property) const {
    char* id = lib_->get_property_string(mpv_, property);
    bool chosen = id && std::strcmp(id, "no") != 0;
    lib_->free(id);
    return chosen;
}

void MpvSession::pump() {
    {
        std::lock_guard<std::mutex> g(lock_);
        eventsPending_ = false;
    }
    while (true) {
        mpv_event* e = lib_->wait_event(mpv_, 0);
        if (e->event_id == MPV_EVENT_NONE) break;
        switch (e->event_id) {
            case MPV_EVENT_LOG_MESSAGE: {
                auto* m = static_cast<mpv_event_log_message*>(e->data);
                std::string text = m->text;
                while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
                lastLogLine_ = text;
                break;
            }
            case MPV_EVENT_START_FILE:
                entry_ = static_cast<mpv_event_start_file*>(e->data)->playlist_entry_id;
                break;
            case MPV_EVENT_FILE_LOADED: {
                loaded_ = true;
                lib_->get_property(mpv_, "duration", MPV_FORMAT_DOUBLE, &duration_);
                double fps = 0;
                if (lib_->get_property(mpv_, "container-fps", MPV_FORMAT_DOUBLE, &fps) >= 0 && fps > 0) frameInterval_ = 1.0 / fps;
                hasVideo_ = trackChosen("vid");
                hasAudio_ = trackChosen("aid");
                break;
            }
            case MPV_EVENT_VIDEO_RECONFIG: {
                int64_t w = 0, h = 0;
                lib_->get_property(mpv_, "dwidth", MPV_FORMAT_INT64, &w);
                lib_->get_property(mpv_, "dheight", MPV_FORMAT_INT64, &h);
                filmWidth_ = int(w);
                filmHeight_ = int(h);
                applyPictureSize();
                break;
            }
            case MPV_EVENT_END_FILE: {
                auto* end = static_cast<mpv_event_end_file*>(e->data);
                if (end->playlist_entry_id != entry_) break;  // a file we already left
                if (end->reason == MPV_END_FILE_REASON_ERROR) failure_ = Failure{end->error, lastLogLine_};
                else if (end->reason == MPV_END_FILE_REASON_EOF) endReached_ = true;
                loaded_ = false;
                break;
            }
            case MPV_EVENT_PROPERTY_CHANGE: {
                auto* p = static_cast<mpv_event_property*>(e->data);
                if (e->reply_userdata == observeEof && p->format == MPV_FORMAT_FLAG)
                    endReached_ = *static_cast<int*>(p->data) != 0;
                else if (e->reply_userdata == observeDuration && p->format == MPV_FORMAT_DOUBLE)
                    duration_ = *static_cast<double*>(p->data);
                break;
            }
            default: break;
        }
    }
}

bool MpvSession::waitFor(const std::function<bool()>& done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Every picture drawn wakes it, redraws too (a picture drawn again at a new size).
    uint64_t drawn = pictures();
    while (true) {
        pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::unique_lock<std::mutex> g(lock_);
        mainWake_.wait_until(g, deadline, [&] { return eventsPending_ || pictures_.load() != drawn; });
        drawn = pictures_.load();
    }
}

bool MpvSession::stepFrame() {
    uint64_t before = newFrames();
    double from = position();
    command({"frame-step"});
    return awaitPicture(before, [&] { return position() != from; });
}

bool MpvSession::seekFrame(double seconds) {
    uint64_t before = newFrames();
    seek(seconds);
    return awaitPicture(before, [&] { return std::abs(position() - seconds) < frameInterval_ / 2; });
}

bool MpvSession::awaitPicture(uint64_t freshBefore, const std::function<bool()>& arrived) {
    auto over = [&] { return endReached_ || failure_.has_value(); };
    if (waitFor([&] { return newFrames() > freshBefore || over(); }, 0.25)) return newFrames() > freshBefore;
    // Now and then the library marks the new picture as a redraw of the old one. It has
    // been drawn by now; the position tells whether it is there.
    return waitFor([&] { return arrived() || over(); }, stepTimeout) && arrived();
}

bool MpvSession::takeFrame(VideoFrame& frame) {
    std::lock_guard<std::mutex> g(lock_);
    if (ready_.empty() || ready_.serial <= frame.serial) return false;
    std::swap(frame, ready_);
    return true;
}

void MpvSession::setPictureSize(int width, int height) {
    if (width == wantedWidth_ && height == wantedHeight_) return;
    wantedWidth_ = width;
    wantedHeight_ = height;
    if (filmWidth_ > 0 && filmHeight_ > 0) applyPictureSize();
}

void MpvSession::applyPictureSize() {
    bool wanted = wantedWidth_ > 0 && wantedHeight_ > 0;
    pictureWidth_ = wanted ? wantedWidth_ : filmWidth_;
    pictureHeight_ = wanted ? wantedHeight_ : filmHeight_;
    setTargetSize(pictureWidth_, pictureHeight_);
}

bool MpvSession::hasSizedPictureAfter(uint64_t serial) {
    std::lock_guard<std::mutex> g(lock_);
    return !ready_.empty() && ready_.serial > serial && ready_.width == pictureWidth_ && ready_.height == pictureHeight_;
}

void MpvSession::setTargetSize(int width, int height) {
    {
        std::lock_guard<std::mutex> g(lock_);
        targetWidth_ = width;
        targetHeight_ = height;
        resized_ = true;
    }
    renderWake_.notify_all();
}

void MpvSession::renderLoop() {
    VideoFrame back, scratch;
    bool freshWaiting = false;  // a new picture was taken before its size was known
    std::unique_lock<std::mutex> g(lock_);
    while (true) {
        renderWake_.wait(g, [&] { return quit_ || updatePending_ || resized_; });
        if (quit_) return;
        bool resized = resized_;
        updatePending_ = resized_ = false;
        int width = targetWidth_, height = targetHeight_;
        g.unlock();

        bool drawn = false, fresh = false;
        // Always asked, so that the library's queued requests are served.
        uint64_t flags = lib_->render_context_update(render_);
        bool sized = width > 0 && height > 0;
        if (flags & MPV_RENDER_UPDATE_FRAME) {
            mpv_render_frame_info info{};
            mpv_render_param query{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &info};
            lib_->render_context_get_info(render_, query);
            fresh = !(info.flags & MPV_RENDER_FRAME_INFO_REDRAW);
            if (sized) {
                drawInto(back, width, height);
                drawn = true;
            } else {
                // The size comes with an event on the main thread, which the library
                // sends only once this picture is taken: take it now, draw it again then.
                drawInto(scratch, 16, 16);
                freshWaiting = freshWaiting || fresh;
            }
        } else if (resized && sized) {
            drawInto(back, width, height);  // the picture taken before, at its size
            drawn = true;
        }
        if (drawn) {
            fresh = fresh || freshWaiting;
            freshWaiting = false;
        }

        g.lock();
        if (drawn) {
            back.serial = ++pictures_;
            std::swap(back, ready_);
            if (fresh) ++newFrames_;
            mainWake_.notify_all();
        }
    }
}

void MpvSession::drawInto(VideoFrame& target, int width, int height) {
    size_t stride = (size_t(width) * 4 + 63) / 64 * 64;
    target.width = width;
    target.height = height;
    target.stride = stride;
    target.pixels.resize(stride * size_t(height));
    int size[2] = {width, height};
    int noWait = 0;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                 {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("bgr0")},
                                 {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                 {MPV_RENDER_PARAM_SW_POINTER, target.pixels.data()},
                                 {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noWait},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    lib_->render_context_render(render_, params);
    // The fourth byte of "bgr0" is undefined; the picture is opaque. Rows start on 64-byte
    // boundaries and are a multiple of 64 bytes long, so the whole buffer goes in blocks
    // of 16 words (the padding at the end of a row is never shown).
    auto* block = reinterpret_cast<Block*>(target.pixels.data());
    const Block mask = {opaque, opaque, opaque, opaque, opaque, opaque, opaque, opaque,
                        opaque, opaque, opaque, opaque, opaque, opaque, opaque, opaque};
    for (size_t i = 0, n = target.pixels.size() / sizeof(Block); i < n; ++i) block[i] |= mask;
}

}  // namespace engine
