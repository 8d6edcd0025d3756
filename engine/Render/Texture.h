#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Core/Math.h"

struct SDL_Surface;

namespace engine {

// A picture in memory (32-bit ARGB, straight alpha). Devices upload it on first use and
// again whenever its version changes; the memory copy stays for gray copies and readers.
class Texture {
public:
    // Takes ownership of the surface (converted to ARGB8888 when needed); null for a null surface.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, std::string name);
    // A texture made in code, filled with one colour.
    static std::shared_ptr<Texture> solid(int width, int height, Color color, std::string name);
    // The shared 1 x 1 opaque black pixel.
    static std::shared_ptr<Texture> blackPixel();
    // A soft round dot, white, for particles.
    static std::shared_ptr<Texture> softDot();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }
    int width() const;
    int height() const;
    const std::string& name() const { return name_; }
    SDL_Surface* surface() const { return surface_; }

    // Pixel (x, y) from the top-left corner.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    // After writing into surface() directly.
    void markChanged() { ++version_; }

    // Every pixel fully opaque (worked out once per version).
    bool isOpaque() const;

    // The same picture in gray (luminance), made once per version.
    std::shared_ptr<Texture> grayCopy() const;

    // A device that keeps its own copy of the pixels where it can also be read and written
    // (the software renderer's texture) lends it: the texture frees its surface and works
    // on the lent pixels until `reclaimPixels` gives it a surface of its own again.
    void borrowPixels(const void* lender, void* pixels, int pitch);
    void reclaimPixels(const void* lender);
    bool borrowedFrom(const void* lender) const { return lender_ == lender; }

    // Called with the id of every texture that goes away (devices drop their copies).
    using ReleaseListener = void (*)(void* user, uint64_t id);
    static void addReleaseListener(ReleaseListener fn, void* user);
    static void removeReleaseListener(void* user);

private:
    Texture(SDL_Surface* s, std::string name);
    SDL_Surface* surface_;
    const void* lender_ = nullptr;
    std::string name_;
    uint64_t id_;
    uint64_t version_ = 1;
    mutable std::shared_ptr<Texture> gray_;
    mutable uint64_t grayVersion_ = 0;
    mutable uint64_t opaqueVersion_ = 0;
    mutable bool opaque_ = false;
};

}  // namespace engine
