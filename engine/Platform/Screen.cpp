/*
 * Forwards screen queries and changes to one current backend, which is a built-in fixed model
 * until a window installs its own. The sleep timeout is kept here and not in the backend, so it
 * outlives a change of backend. A backend hears of it only as a yes or no on the screen saver.
 */
#include "engine/Platform/Screen.h"

namespace engine {

namespace {
class FixedScreen : public ScreenBackend {
public:
    int w = Screen::referenceWidth, h = Screen::referenceHeight;
    bool full = false;
    int width() const override { return w; }
    int height() const override { return h; }
    bool fullScreen() const override { return full; }
    void setResolution(int width, int height, bool fullScreen) override {
        w = width;
        h = height;
        full = fullScreen;
    }
    std::vector<Resolution> resolutions() const override {
        return {{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 60}};
    }
    Resolution currentResolution() const override { return {w, h, 60}; }
};

FixedScreen fixedScreen;
ScreenBackend* backend = &fixedScreen;
int sleepSeconds = 0;
}  // namespace

int Screen::width() { return backend->width(); }
int Screen::height() { return backend->height(); }
bool Screen::fullScreen() { return backend->fullScreen(); }
// The backend takes size and mode together, so the current size is passed back unchanged.
void Screen::setFullScreen(bool f) { backend->setResolution(backend->width(), backend->height(), f); }
void Screen::setResolution(int w, int h, bool f) { backend->setResolution(w, h, f); }
std::vector<Resolution> Screen::resolutions() { return backend->resolutions(); }
Resolution Screen::currentResolution() { return backend->currentResolution(); }
float Screen::dpi() { return backend->dpi(); }
// The backend is not owned: its owner must pass nullptr before destroying it, or the pointer
// dangles. A new backend is told the screen saver choice at once, as it may have been made
// earlier.
void Screen::setBackend(ScreenBackend* b) {
    backend = b ? b : &fixedScreen;
    backend->allowScreenSaver(sleepSeconds != NeverSleep);
}
int Screen::sleepTimeout() { return sleepSeconds; }
void Screen::setSleepTimeout(int seconds) {
    sleepSeconds = seconds;
    backend->allowScreenSaver(seconds != NeverSleep);
}
void Screen::setFixedSize(int w, int h) {
    fixedScreen.w = w;
    fixedScreen.h = h;
}
void Screen::resetFixed() {
    // Assigned in place, so the backend pointer stays valid if it points here.
    fixedScreen = FixedScreen{};
    sleepSeconds = 0;
}

}  // namespace engine
