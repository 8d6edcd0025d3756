/*
 * Keeps pictures as SDL surfaces of 32-bit ARGB pixels and reads, changes and derives from them.
 * New pictures pass through fromSurface, which settles the pixel format that the fixed shifts
 * below rely on. setPixel and reclaimPixels raise version_, and isOpaque and grayCopy redo their
 * stored result only when it was made for another version. A device can put its own memory in
 * place of the surface and later have it copied back. The destructor reports the id to the release
 * listeners before it frees the surface.
 */
#include "engine/Render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
struct Listener {
    Texture::ReleaseListener fn;
    void* user;
};
std::mutex listenerLock;
std::vector<Listener>& listeners() {
    static std::vector<Listener> l;
    return l;
}
// Clamped before rounding, so 1.5 gives 255 instead of wrapping; 0.5 gives 127.5, which rounds to
// 128.
uint8_t byte(float f) { return uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Texture::Texture(SDL_Surface* s, std::string name) : surface_(s), name_(std::move(name)), id_(nextId++) {}

Texture::~Texture() {
    // The listeners run from a copy, outside the lock: one that adds or removes a listener would
    // otherwise lock the same mutex twice.
    std::vector<Listener> snapshot;
    {
        std::lock_guard g(listenerLock);
        snapshot = listeners();
    }
    for (auto& l : snapshot) l.fn(l.user, id_);
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // The source is owned here, so it is freed whether or not the conversion worked.
        SDL_FreeSurface(surface);
        if (!converted) return nullptr;
        surface = converted;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    return std::shared_ptr<Texture>(new Texture(surface, std::move(name)));
}

std::shared_ptr<Texture> Texture::solid(int width, int height, Color color, std::string name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, byte(color.r), byte(color.g), byte(color.b), byte(color.a)));
    return fromSurface(s, std::move(name));
}

std::shared_ptr<Texture> Texture::blackPixel() {
    static std::shared_ptr<Texture> t = solid(1, 1, Color::black(), "black pixel");
    return t;
}

std::shared_ptr<Texture> Texture::softDot() {
    static std::shared_ptr<Texture> t = [] {
        const int n = 32;
        auto tex = solid(n, n, Color::clear(), "soft dot");
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                // Full alpha out to r = 2/3, then a linear fade to 0 at the rim: r = 0.9 gives
                // 0.3. In the corners r is above 1 and the clamp gives 0.
                float a = std::clamp((1.0f - r) * 3.0f, 0.0f, 1.0f);
                tex->setPixel(x, y, {1, 1, 1, a});
            }
        return tex;
    }();
    return t;
}

int Texture::width() const { return surface_->w; }
int Texture::height() const { return surface_->h; }

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::clear();
    // The pitch counts bytes and may include padding, so the row is found in bytes before the cast
    // to pixels.
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {float((p >> 16) & 255) / 255.0f, float((p >> 8) & 255) / 255.0f, float(p & 255) / 255.0f,
            float(p >> 24) / 255.0f};
}

void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    auto* row = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch;
    reinterpret_cast<uint32_t*>(row)[x] =
        uint32_t(byte(c.a)) << 24 | uint32_t(byte(c.r)) << 16 | uint32_t(byte(c.g)) << 8 | uint32_t(byte(c.b));
    ++version_;
}

bool Texture::isOpaque() const {
    // opaqueVersion_ starts at 0 and version_ at 1, so the first call does scan.
    if (opaqueVersion_ == version_) return opaque_;
    opaque_ = true;
    for (int y = 0; y < surface_->h && opaque_; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
        for (int x = 0; x < surface_->w; ++x)
            if ((row[x] >> 24) != 255) {
                opaque_ = false;
                break;
            }
    }
    opaqueVersion_ = version_;
    return opaque_;
}

std::shared_ptr<Texture> Texture::grayCopy() const {
    if (gray_ && grayVersion_ == version_) return gray_;
    // The conversion makes a new surface even for an equal format, so this picture stays
    // untouched.
    SDL_Surface* g = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!g) return nullptr;
    for (int y = 0; y < g->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(g->pixels) + y * g->pitch);
        for (int x = 0; x < g->w; ++x) {
            // The weights add up to 1000 and the 500 rounds to nearest: pure red gives (76245 +
            // 500) / 1000 = 76, and white stays 255.
            uint32_t p = row[x];
            // Rec. 601 luma: what a child's eye reads as "the same picture without colour".
            uint32_t l = (((p >> 16) & 255) * 299 + ((p >> 8) & 255) * 587 + (p & 255) * 114 + 500) / 1000;
            row[x] = (p & 0xFF000000u) | l << 16 | l << 8 | l;
        }
    }
    gray_ = fromSurface(g, name_ + " (gray)");
    grayVersion_ = version_;
    return gray_;
}

// The view neither copies nor owns the lent memory, so the lender must keep it valid until
// reclaimPixels. version_ stays the same, so stored opacity and gray results carry over.
void Texture::borrowPixels(const void* lender, void* pixels, int pitch) {
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, surface_->w, surface_->h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!view) return;
    SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface_);
    surface_ = view;
    lender_ = lender;
}

void Texture::reclaimPixels(const void* lender) {
    // A call from a device that is not the current lender changes nothing.
    if (lender_ != lender) return;
    SDL_Surface* own = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
    // Without memory for a copy the picture is lost; a blank one keeps readers safe.
    if (!own) own = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(own, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface_);
    surface_ = own;
    lender_ = nullptr;
    ++version_;
}

void Texture::addReleaseListener(ReleaseListener fn, void* user) {
    std::lock_guard g(listenerLock);
    listeners().push_back({fn, user});
}

void Texture::removeReleaseListener(void* user) {
    std::lock_guard g(listenerLock);
    // Drops each entry with this user pointer, whatever its function.
    std::erase_if(listeners(), [user](const Listener& l) { return l.user == user; });
}

}  // namespace engine
