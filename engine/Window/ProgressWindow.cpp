/*
 * Paints a progress dialog into a software surface and, unless the application is headless, copies
 * it to a window. setProgress and setText only store state; nothing shows until present redraws
 * the whole picture. Cancelling takes another path: SDL calls watch as events enter its queue, and
 * watch calls onCancel itself, so SDL events have to be pumped while the work runs.
 */
#include "engine/Window/ProgressWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/Platform/Application.h"
#include "engine/Platform/Console.h"
#include "engine/Render/FontLibrary.h"

namespace engine {

namespace {
// The bar is 432 wide and the button starts at x 356, so both end at x 456, 24 short of the
// window's edge. The button's rectangle also serves as its hit area in watch.
constexpr SDL_Rect BAR{24, 96, ProgressWindow::WIDTH - 48, 22};
constexpr SDL_Rect BUTTON{ProgressWindow::WIDTH - 124, 134, 100, 32};

void fill(SDL_Surface* s, SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue) {
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, red, green, blue));
}

void text(SDL_Surface* s, const std::string& line, int size, int x, int y, SDL_Color colour) {
    if (line.empty()) return;
    TTF_Font* font = FontLibrary::open(std::string("Liberation Sans"), size);
    if (!font) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.c_str(), colour);
    if (!rendered) return;
    SDL_Rect at{x, y, rendered->w, rendered->h};
    SDL_BlitSurface(rendered, nullptr, s, &at);
    SDL_FreeSurface(rendered);
}

bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }
}  // namespace

ProgressWindow::ProgressWindow(const std::string& title, int64_t total) : title_(title), total_(total) {
    picture_ = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!Application::isHeadless()) {
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT,
                                   SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
        SDL_AddEventWatch(&ProgressWindow::watch, this);
    }
    present();
}

ProgressWindow::~ProgressWindow() {
    if (window_) {
        SDL_DelEventWatch(&ProgressWindow::watch, this);
        SDL_DestroyWindow(window_);
    }
    if (picture_) SDL_FreeSurface(picture_);
}

// A negative total counts as 0, as std::clamp needs an upper bound no lower than the lower one.
// With a total of 200, a value of 250 is stored as 200.
void ProgressWindow::setProgress(int64_t value) { value_ = std::clamp<int64_t>(value, 0, std::max<int64_t>(total_, 0)); }

void ProgressWindow::setText(const std::string& line, int lineIndex) {
    if (lineIndex >= 0 && lineIndex < int(lines_.size())) lines_[size_t(lineIndex)] = line;
}

void ProgressWindow::draw() {
    if (!picture_) return;
    const SDL_Color ink{40, 40, 48, 255};
    fill(picture_, {0, 0, WIDTH, HEIGHT}, 246, 246, 250);
    text(picture_, title_, 20, 24, 14, ink);
    text(picture_, lines_[0], 15, 24, 46, ink);
    text(picture_, lines_[1], 15, 24, 68, SDL_Color{90, 90, 100, 255});
    fill(picture_, BAR, 200, 200, 210);
    SDL_Rect inner{BAR.x + 2, BAR.y + 2, BAR.w - 4, BAR.h - 4};
    fill(picture_, inner, 255, 255, 255);
    if (total_ > 0) {
        // Multiplying in 64 bits before dividing keeps the fraction: 50 of 200 gives 428 * 50 /
        // 200 = 107 pixels.
        inner.w = int(int64_t(inner.w) * value_ / total_);
        fill(picture_, inner, 60, 140, 220);
    }
    fill(picture_, BUTTON, 200, 200, 210);
    fill(picture_, {BUTTON.x + 1, BUTTON.y + 1, BUTTON.w - 2, BUTTON.h - 2}, 236, 236, 242);
    text(picture_, "Cancel", 15, BUTTON.x + 24, BUTTON.y + 7, ink);
}

void ProgressWindow::present() {
    draw();
    if (!window_) return;
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
        SDL_BlitSurface(picture_, nullptr, surface, nullptr);
        SDL_UpdateWindowSurface(window_);
    }
}

// Called by SDL, which is C: the cancel handler's failure is logged, never thrown through.
int ProgressWindow::watch(void* self, SDL_Event* event) noexcept {
    auto* me = static_cast<ProgressWindow*>(self);
    if (!me->window_ || me->cancelled_) return 0;
    Uint32 id = SDL_GetWindowID(me->window_);
    // The watch sees the events of other windows too, hence the id checks.
    bool cancel = (event->type == SDL_WINDOWEVENT && event->window.windowID == id &&
                   event->window.event == SDL_WINDOWEVENT_CLOSE) ||
                  (event->type == SDL_MOUSEBUTTONUP && event->button.windowID == id &&
                   inside(BUTTON, event->button.x, event->button.y));
    if (cancel) {
        // Set before the handler runs, so a handler that pumps events can't be called again from
        // here.
        me->cancelled_ = true;
        try {
            if (me->onCancel) me->onCancel();
        } catch (...) {
            // Logging may throw too, and an exception leaving a noexcept function would end the
            // program.
            try {
                Console::logException(std::current_exception());
            } catch (...) {
            }
        }
    }
    return 0;
}

// Saves the picture as of the last present; later setText or setProgress calls aren't in it.
bool ProgressWindow::savePng(const std::filesystem::path& file) const {
    return picture_ && IMG_SavePNG(picture_, file.c_str()) == 0;
}

}  // namespace engine
