/*
 * Loads libmpv at run time and shares one instance among its holders. `acquire` opens the file,
 * has `resolve` fill the function pointers, checks the interface version and only then publishes
 * the instance; a failure on the way returns null with a reason. One mutex guards the file name
 * and the shared instance.
 */
#include "engine/Video/MpvLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

std::mutex& guard() {
    static std::mutex m;
    return m;
}

std::string& nameSetting() {
    static std::string name = MpvLibrary::defaultFileName;
    return name;
}

// The one loaded instance, while something holds it.
std::weak_ptr<const MpvLibrary>& current() {
    // Weak, so that this record doesn't keep the library loaded; the holders' shared pointers
    // decide how long it stays.
    static std::weak_ptr<const MpvLibrary> library;
    return library;
}

}  // namespace

std::string MpvLibrary::fileName() {
    std::lock_guard<std::mutex> g(guard());
    return nameSetting();
}

void MpvLibrary::setFileName(const std::string& name) {
    std::lock_guard<std::mutex> g(guard());
    nameSetting() = name;
}

std::shared_ptr<const MpvLibrary> MpvLibrary::acquire(std::string& whyNot) {
    // Held for the whole load, so that two callers at once can't both open the library.
    std::lock_guard<std::mutex> g(guard());
    // A library still in use is returned even if the file name has changed since.
    if (auto held = current().lock()) return held;
    const std::string& name = nameSetting();
    std::shared_ptr<MpvLibrary> library(new MpvLibrary);
    // Every symbol now, so that a broken library fails here and not in the middle of a film;
    // its own symbols stay out of the process's global scope.
    library->handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | (unloads() ? 0 : RTLD_NODELETE));
    if (!library->handle_) {
        const char* error = dlerror();
        whyNot = "the media library " + name + " could not be loaded: " + (error ? error : "unknown reason");
        return nullptr;
    }
    std::string missing;
    if (!library->resolve(missing)) {
        // From here on, returning null also closes the file, through the destructor of `library`.
        whyNot = "the media library " + name + " has no function " + missing;
        return nullptr;
    }
    unsigned long version = library->client_api_version();
    // The upper 16 bits are the major version and the lower 16 the minor: 0x20003 reads as 2.3.
    // Only the major has to match the headers built against.
    if (version >> 16 != MPV_CLIENT_API_VERSION >> 16) {
        whyNot = "the media library " + name + " has interface version " + std::to_string(version >> 16) + "." +
                 std::to_string(version & 0xffff) + ", not " + std::to_string(MPV_CLIENT_API_VERSION >> 16) + ".x";
        return nullptr;
    }
    current() = library;
    return library;
}

// Looks up every function even after a failure, but `missing` keeps the name of the first one not
// found.
bool MpvLibrary::resolve(std::string& missing) {
    bool whole = true;
    auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle_, name));
        if (!function && whole) {
            missing = name;
            whole = false;
        }
    };
    find(client_api_version, "mpv_client_api_version");
    find(create, "mpv_create");
    find(initialize, "mpv_initialize");
    find(terminate_destroy, "mpv_terminate_destroy");
    find(set_option_string, "mpv_set_option_string");
    find(request_log_messages, "mpv_request_log_messages");
    find(observe_property, "mpv_observe_property");
    find(set_wakeup_callback, "mpv_set_wakeup_callback");
    find(command, "mpv_command");
    find(set_property, "mpv_set_property");
    find(get_property, "mpv_get_property");
    find(get_property_string, "mpv_get_property_string");
    find(free, "mpv_free");
    find(wait_event, "mpv_wait_event");
    find(render_context_create, "mpv_render_context_create");
    find(render_context_set_update_callback, "mpv_render_context_set_update_callback");
    find(render_context_update, "mpv_render_context_update");
    find(render_context_get_info, "mpv_render_context_get_info");
    find(render_context_render, "mpv_render_context_render");
    find(render_context_free, "mpv_render_context_free");
    return whole;
}

MpvLibrary::~MpvLibrary() {
    // The handle is null when `dlopen` failed, and then there is nothing to close.
    if (handle_) dlclose(handle_);
}

}  // namespace engine
