#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace engine {

// A small window of our own drawing: a title, two lines of text, a bar and a Cancel
// button. The picture is drawn in software, so that it exists (and can be saved) without
// a display; with one it is shown in a window of its own. Closing that window or
// pressing its button counts as cancel. Main thread only.
class ProgressWindow {
public:
    static constexpr int WIDTH = 480, HEIGHT = 180;

    ProgressWindow(const std::string& title, int64_t total);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void setProgress(int64_t value);
    void setText(const std::string& text, int lineIndex);
    // Redraws and, with a display, shows the picture; reports a cancel once.
    void present();
    bool savePng(const std::filesystem::path& file) const;

    std::function<void()> onCancel;

private:
    void draw();
    static int watch(void* self, SDL_Event* event) noexcept;

    std::string title_;
    int64_t total_;
    int64_t value_ = 0;
    std::array<std::string, 2> lines_;
    SDL_Surface* picture_ = nullptr;
    SDL_Window* window_ = nullptr;
    bool cancelled_ = false;
};

}  // namespace engine
