#pragma once
#include <mpv/client.h>
#include <mpv/render.h>

#include <memory>
#include <string>

namespace engine {

// The media library (libmpv), loaded on the first film rather than linked: it brings some
// 230 libraries of its own (decoders, scalers, voices), which every start would map before
// its first window. It stays while a session holds it and is closed when the last one goes,
// so that they leave the process again.
class MpvLibrary {
public:
    // The library's functions that the sessions call.
    decltype(&mpv_client_api_version) client_api_version = nullptr;
    decltype(&mpv_create) create = nullptr;
    decltype(&mpv_initialize) initialize = nullptr;
    decltype(&mpv_terminate_destroy) terminate_destroy = nullptr;
    decltype(&mpv_set_option_string) set_option_string = nullptr;
    decltype(&mpv_request_log_messages) request_log_messages = nullptr;
    decltype(&mpv_observe_property) observe_property = nullptr;
    decltype(&mpv_set_wakeup_callback) set_wakeup_callback = nullptr;
    decltype(&mpv_command) command = nullptr;
    decltype(&mpv_set_property) set_property = nullptr;
    decltype(&mpv_get_property) get_property = nullptr;
    decltype(&mpv_get_property_string) get_property_string = nullptr;
    decltype(&mpv_free) free = nullptr;
    decltype(&mpv_wait_event) wait_event = nullptr;
    decltype(&mpv_render_context_create) render_context_create = nullptr;
    decltype(&mpv_render_context_set_update_callback) render_context_set_update_callback = nullptr;
    decltype(&mpv_render_context_update) render_context_update = nullptr;
    decltype(&mpv_render_context_get_info) render_context_get_info = nullptr;
    decltype(&mpv_render_context_render) render_context_render = nullptr;
    decltype(&mpv_render_context_free) render_context_free = nullptr;

    // The library, loaded when no one holds it; null when it cannot be loaded or is not
    // one we can use, and `whyNot` then names the file and says why.
    static std::shared_ptr<const MpvLibrary> acquire(std::string& whyNot);

    // The file loaded, `defaultFileName` unless changed; a change counts from the next load.
    static constexpr const char* defaultFileName = "libmpv.so.2";
    static std::string fileName();
    static void setFileName(const std::string& name);

    // Whether the libraries leave the process when the last holder goes. Not in sanitized
    // builds: the sanitizers keep what they learnt about each library (its suppressions,
    // the names in a leak report) and the thread sanitizer stops a process in which a
    // library it was told to ignore is unloaded.
    static constexpr bool unloads();

    ~MpvLibrary();
    MpvLibrary(const MpvLibrary&) = delete;
    MpvLibrary& operator=(const MpvLibrary&) = delete;

private:
    MpvLibrary() = default;
    bool resolve(std::string& missing);

    void* handle_ = nullptr;
};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define OSK_MPV_UNLOADS false
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define OSK_MPV_UNLOADS false
#endif
#endif
#ifndef OSK_MPV_UNLOADS
#define OSK_MPV_UNLOADS true
#endif

constexpr bool MpvLibrary::unloads() { return OSK_MPV_UNLOADS; }

}  // namespace engine
