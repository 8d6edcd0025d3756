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

// One decoded picture: rows of RGBA bytes (alpha always 255), `stride` bytes apart.
struct VideoFrame {
    int width = 0;
    int height = 0;
    size_t stride = 0;
    std::vector<uint8_t, Aligned64<uint8_t>> pixels;
    uint64_t serial = 0;  // grows with every new picture

    bool empty() const { return width <= 0 || height <= 0; }
    const uint8_t* pixel(int x, int y) const { return pixels.data() + size_t(y) * stride + size_t(x) * 4; }
};

}  // namespace engine
