#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace engine {

// Rows that start on 64-byte boundaries let the decoder write them without a copy.
template <class T>
struct Aligned64 {
    using value_type = T;
    Aligned64() = default;
    template <class U>
    Aligned64(const Aligned64<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(64))); }
    void deallocate(T* p, size_t) { ::operator delete(p, std::align_val_t(64)); }
    bool operator==(const Aligned64&) const { return true; }
};

// One decoded picture: rows of pixels `stride` bytes apart, each pixel the bytes blue,
// green, red, alpha (always 255) - 32-bit ARGB words in memory, as textures have them.
struct VideoFrame {
    struct Rgba {
        uint8_t r, g, b, a;
    };

    int width = 0;
    int height = 0;
    size_t stride = 0;
    std::vector<uint8_t, Aligned64<uint8_t>> pixels;
    uint64_t serial = 0;  // grows with every new picture

    bool empty() const { return width <= 0 || height <= 0; }
    const uint8_t* row(int y) const { return pixels.data() + size_t(y) * stride; }
    // Pixel (x, y) from the top-left corner.
    Rgba rgba(int x, int y) const {
        const uint8_t* p = row(y) + size_t(x) * 4;
        return {p[2], p[1], p[0], p[3]};
    }
};

}  // namespace engine
