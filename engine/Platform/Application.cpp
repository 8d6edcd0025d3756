/*
 * Holds the process-wide facts in one State built on first use, with the quit request kept apart
 * in two atomics. Paths are worked out anew on each call from the override, the environment and
 * the identity, so identity and override should be set before the first path is asked for, or
 * folders are made under the old values. State has no lock of its own, so calls that change it
 * must not run alongside others that use it.
 */
#include "engine/Platform/Application.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>

#include "engine/Resources/Resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct State {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string company = "DefaultCompany", product = "Product", version = "0.0.0";
    std::vector<std::string> args;
    fs::path dataOverride;
    bool runInBackground = false, headless = false, focused = true;
};
// Set from signal handlers and read by the main loop: lock-free atomics, outside the
// lazily built state (whose first use must not happen in a handler).
std::atomic<bool> quitFlag{false};
std::atomic<int> quitCode{0};
// An atomic that used a lock could deadlock when a signal handler interrupts the thread holding
// it, so a platform without lock-free ones fails to build.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
State& state() {
    static State s;
    return s;
}
// An empty variable counts as unset. With XDG_DATA_HOME unset and HOME=/home/me the result is
// /home/me/.local/share; without HOME it is /tmp/.local/share.
fs::path xdg(const char* variable, const char* fallbackUnderHome) {
    const char* v = std::getenv(variable);
    if (v && *v) return v;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / fallbackUnderHome;
}
}  // namespace

RuntimePlatform Application::platform() { return state().platform; }
void Application::setPlatform(RuntimePlatform p) { state().platform = p; }
bool Application::isMobilePlatform() {
    return state().platform == RuntimePlatform::Android || state().platform == RuntimePlatform::IPhonePlayer;
}

void Application::setIdentity(const std::string& company, const std::string& product, const std::string& version) {
    // The getters return references to these same strings, so a reference kept from before shows
    // the new identity.
    state().company = company;
    state().product = product;
    state().version = version;
}
const std::string& Application::companyName() { return state().company; }
const std::string& Application::productName() { return state().product; }
const std::string& Application::version() { return state().version; }

void Application::setCommandLineArgs(std::vector<std::string> args) { state().args = std::move(args); }
const std::vector<std::string>& Application::commandLineArgs() { return state().args; }

// Folders made here hold the child's settings and logs: only the account may look inside.
static void createPrivateFolders(const fs::path& p) {
    std::error_code ec;
    if (p.empty() || fs::is_directory(p, ec)) return;
    // mkdir makes a single level, so parents come first: for /a/b/c with only /a present, b is
    // made and then c. The recursion ends at the first existing folder, or at the empty path for a
    // relative one.
    createPrivateFolders(p.parent_path());
    ::mkdir(p.c_str(), 0700);  // a failure shows when the first file is written
}

fs::path Application::persistentDataPath() {
    fs::path p = state().dataOverride.empty() ? xdg("XDG_DATA_HOME", ".local/share") / state().company / state().product
                                              : state().dataOverride;
    createPrivateFolders(p);
    return p;
}
// Made absolute: paths under it reach code that joins them to other folders (a film's
// file to the streaming assets).
void Application::setPersistentDataPath(const fs::path& p) { state().dataOverride = p.empty() ? p : fs::absolute(p); }
fs::path Application::streamingAssetsPath() { return Resources::streamingAssetsPath(); }
fs::path Application::temporaryCachePath() {
    fs::path p = xdg("XDG_CACHE_HOME", ".cache") / state().company / state().product;
    // An overridden data folder takes the cache with it: with /tmp/t set, the cache is
    // /tmp/t/cache and nothing is made under the account's own cache folder.
    if (!state().dataOverride.empty()) p = state().dataOverride / "cache";
    createPrivateFolders(p);
    return p;
}
// The folder is only named, not created, unlike the data and cache folders.
fs::path Application::documentsPath() {
    if (const char* d = std::getenv("XDG_DOCUMENTS_DIR"); d && *d) return d;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / "Documents";
}

bool Application::runInBackground() { return state().runInBackground; }
void Application::setRunInBackground(bool run) { state().runInBackground = run; }
bool Application::isHeadless() { return state().headless; }
void Application::setHeadless(bool headless) { state().headless = headless; }
bool Application::isFocused() { return state().focused; }
void Application::setFocused(bool focused) { state().focused = focused; }

void Application::quit(int code) {
    // The code is stored before the flag, so a loop that sees the request also sees its code. A
    // later call replaces the code.
    quitCode.store(code);
    quitFlag.store(true);
}
bool Application::quitRequested() { return quitFlag.load(); }
int Application::exitCode() { return quitCode.load(); }
void Application::resetQuit() {
    quitFlag.store(false);
    quitCode.store(0);
}

void Application::resetSwitches() {
    // The defaults are taken from a fresh State, so they are written down in one place. A switch
    // added to State is reset only if it is also copied here.
    State fresh;
    State& s = state();
    s.platform = fresh.platform;
    s.args.clear();
    s.runInBackground = fresh.runInBackground;
    s.focused = fresh.focused;
    resetQuit();
}

}  // namespace engine
