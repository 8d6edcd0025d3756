#pragma once
#include <memory>
#include <string>

#include "engine/Platform/Screen.h"

struct SDL_Window;

namespace engine {

class RenderDevice;
class SdlRenderDevice;

enum class RendererChoice { Auto, Gpu, Software };

struct WindowOptions {
    std::string title;  // the player gives the product's name from the application identity
    int width = Screen::referenceWidth, height = Screen::referenceHeight;
    bool fullscreen = false;
    // SDL's offscreen driver with the software renderer: real pixels, no display.
    bool headless = false;
    RendererChoice renderer = RendererChoice::Auto;
};

// The application's window and its drawing device; also the screen model (size,
// fullscreen, resolutions) that the rest of the engine reads through Screen.
class Window : public ScreenBackend {
public:
    // Null and `error` set when no window can be had.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    RenderDevice& device();
    SDL_Window* sdl() const { return window_; }
    uint32_t id() const;
    bool headless() const { return options_.headless; }
    // Presenting waits for the display (accelerated renderers).
    bool vsync() const { return vsync_; }
    std::string rendererName() const;

    // ScreenBackend: sizes are drawing pixels.
    int width() const override;
    int height() const override;
    bool fullScreen() const override;
    void setResolution(int width, int height, bool fullScreen) override;
    std::vector<Resolution> resolutions() const override;
    Resolution currentResolution() const override;
    float dpi() const override;
    void allowScreenSaver(bool allow) override;

    void setTitle(const std::string& title);

private:
    explicit Window(WindowOptions options);
    bool create(std::string& error);
    bool createWindow(bool forGl, std::string& error);

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    bool vsync_ = false;
    bool sdlStarted_ = false;
};

}  // namespace engine
