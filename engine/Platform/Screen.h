#pragma once
#include <vector>

namespace engine {

struct Resolution {
    int width = 0, height = 0, refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

// What the screen can do; the window backend implements it, the headless default
// keeps fixed values.
class ScreenBackend {
public:
    virtual ~ScreenBackend() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool fullScreen() const = 0;
    virtual void setResolution(int width, int height, bool fullScreen) = 0;
    virtual std::vector<Resolution> resolutions() const = 0;
    virtual Resolution currentResolution() const = 0;
    virtual float dpi() const { return 96; }
    virtual void allowScreenSaver(bool /*allow*/) {}
};

// The screen model read by everything that lays out pixels.
class Screen {
public:
    // The picture the volume's scenes are laid out for; a window of another size scales it.
    static constexpr int referenceWidth = 1920, referenceHeight = 1080;

    static int width();
    static int height();
    static bool fullScreen();
    static void setFullScreen(bool fullScreen);
    static void setResolution(int width, int height, bool fullScreen);
    static std::vector<Resolution> resolutions();
    static Resolution currentResolution();
    static float dpi();
    // Seconds of no input before the display may sleep; NeverSleep keeps it awake.
    static constexpr int NeverSleep = -1;
    static int sleepTimeout();
    static void setSleepTimeout(int seconds);

    // Installs a backend (the window); nullptr goes back to the fixed headless model.
    static void setBackend(ScreenBackend* backend);
    // The fixed model's size (headless and tests).
    static void setFixedSize(int width, int height);
    // The fixed model at 1920 x 1080, windowed, with the default sleep timeout; a backend
    // that is installed stays (its owner removes it).
    static void resetFixed();
};

}  // namespace engine
