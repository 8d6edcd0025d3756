#include "engine/Render/PixelStretch.h"

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
// Weights have 7 bits; positions are 16.16 fixed point.
constexpr int PRECISION = 7, ONE = 1 << PRECISION;
// Where the output pixels of one axis sample the source: the first at `start`, then every
// `step`; the first `before` and the last `after` fall outside the source's pixel centres
// and take its edge.
struct Axis {
    int64_t start = 0;
    int step = 0, before = 0, after = 0;
};
Axis axis(int from, int to) {
    Axis a;
    a.step = int((int64_t(from) << 16) / to);
    // Half a step, rounded, less half a pixel: the centre of the first output pixel.
    a.start = ((int64_t(a.step) * 32768 + 0x8000) >> 16) - 32768;
    int64_t at = a.start;
    for (int i = 0; i < to; ++i, at += a.step) {
        if (at < 0) ++a.before;
        else if (int(at >> 16) > from - 2) ++a.after;
    }
    return a;
}
int fraction(int64_t at) { return int(at >> (16 - PRECISION)) & (ONE - 1); }

// Two source rows mixed by weight f (of ONE) into 16-bit channels, kept unrounded for the
// mix across.
void mixRows(const uint32_t* r0, const uint32_t* r1, int n, int f, uint16_t* out) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), w0 = _mm_set1_epi16(short(ONE - f)), w1 = _mm_set1_epi16(short(f));
    for (; i + 4 <= n; i += 4) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), w0), _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w1));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), w0), _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), w1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i + 8), hi);
    }
#endif
    for (; i < n; ++i)
        for (int c = 0; c < 4; ++c) {
            int a = (r0[i] >> (8 * c)) & 255, b = (r1[i] >> (8 * c)) & 255;
            out[4 * i + c] = uint16_t(a * (ONE - f) + b * f);
        }
}
// Output pixels from the mixed row: columns[x] is where x's left neighbour starts (in
// channels) and weights[x] its two weights, paired as the multiply-add wants them.
void mixColumns(const uint16_t* v, const int* columns, const uint32_t* weights, int n, uint32_t* out) {
    int x = 0;
#if defined(__SSE2__)
    for (; x + 2 <= n; x += 2) {
        const uint16_t* a = v + columns[x];
        const uint16_t* b = v + columns[x + 1];
        __m128i pa = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + 4)));
        __m128i pb = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + 4)));
        __m128i sa = _mm_srli_epi32(_mm_madd_epi16(pa, _mm_set1_epi32(int(weights[x]))), 2 * PRECISION);
        __m128i sb = _mm_srli_epi32(_mm_madd_epi16(pb, _mm_set1_epi32(int(weights[x + 1]))), 2 * PRECISION);
        __m128i both = _mm_packs_epi32(sa, sb);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(both, both));
    }
#endif
    for (; x < n; ++x) {
        const uint16_t* a = v + columns[x];
        int w0 = int(weights[x] & 0xFFFF), w1 = int(weights[x] >> 16);
        uint32_t px = 0;
        for (int c = 0; c < 4; ++c) px |= uint32_t((a[c] * w0 + a[4 + c] * w1) >> (2 * PRECISION)) << (8 * c);
        out[x] = px;
    }
}
}  // namespace

void stretchPixels(const uint32_t* src, int sw, int sh, int srcPitch, uint32_t* dst, int dw, int dh, int dstPitch) {
    Axis across = axis(sw, dw), down = axis(sh, dh);
    std::vector<uint16_t> mixed(size_t(sw) * 4);
    std::vector<int> columns(static_cast<size_t>(dw));
    std::vector<uint32_t> weights(static_cast<size_t>(dw));
    int64_t at = across.start;
    for (int x = 0; x < dw; ++x, at += across.step) {
        int column = 0, f = 0;
        if (x >= dw - across.after) column = sw - 2, f = ONE;
        else if (x >= across.before) column = int(at >> 16), f = fraction(at);
        columns[size_t(x)] = 4 * column;
        weights[size_t(x)] = uint32_t(f) << 16 | uint32_t(ONE - f);
    }
    int64_t y = down.start;
    for (int row = 0; row < dh; ++row, y += down.step) {
        bool inside = row >= down.before && row < dh - down.after;
        int top = inside ? int(y >> 16) : (row < down.before ? 0 : sh - 1);
        int f = inside ? fraction(y) : 0;
        const auto* r0 = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(src) + size_t(top) * size_t(srcPitch));
        const auto* r1 = inside ? reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(r0) + srcPitch) : r0;
        mixRows(r0, r1, sw, f, mixed.data());
        mixColumns(mixed.data(), columns.data(), weights.data(), dw, reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + size_t(row) * size_t(dstPitch)));
    }
}

}  // namespace engine
