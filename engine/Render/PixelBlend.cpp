#include "engine/Render/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
// Each channel is (source × alpha >> 8) + (destination × (255 − alpha) >> 8); the alpha
// channel takes 255 as its source. Clear pixels leave the destination alone and opaque
// ones replace it.
uint32_t blendPixel(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sc = shift == 24 ? 255 : (s >> shift) & 255;
        uint32_t dc = (d >> shift) & 255;
        out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Two pixels widened to 16 bits a channel.
__m128i blendTwo(__m128i s16, __m128i d16) {
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
    __m128i fromSource = _mm_srli_epi16(_mm_mullo_epi16(_mm_or_si128(s16, alphaLane), a), 8);
    __m128i fromBelow = _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_xor_si128(a, _mm_set1_epi16(255))), 8);
    return _mm_add_epi16(fromSource, fromBelow);
}
#endif
}  // namespace

void blendPixels(uint32_t* dst, const uint32_t* src, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u)), zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i alpha = _mm_and_si128(s, alphaMask);
        __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, alphaMask);
        // Runs of clear or opaque pixels (most of a picture) skip the arithmetic.
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        auto* at = reinterpret_cast<__m128i*>(dst + i);
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(at, s);
            continue;
        }
        __m128i d = _mm_loadu_si128(at);
        __m128i lo = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        __m128i hi = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        __m128i mixed = _mm_andnot_si128(_mm_or_si128(clear, opaque), _mm_packus_epi16(lo, hi));
        __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s));
        _mm_storeu_si128(at, _mm_or_si128(mixed, kept));
    }
#endif
    for (; i < count; ++i) dst[i] = blendPixel(src[i], dst[i]);
}

}  // namespace engine
