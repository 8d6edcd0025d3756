#pragma once
#include <cstdint>

namespace engine {

// A picture of 32-bit pixels stretched to another size with linear filtering, giving the
// same bytes as the software renderer's linear stretch (kept copies and stretches made
// on the way look the same) in about half its time. Both sides are at least 2 × 2
// pixels on the source; pitches are in bytes.
void stretchPixels(const uint32_t* src, int srcWidth, int srcHeight, int srcPitch, uint32_t* dst, int dstWidth,
                   int dstHeight, int dstPitch);

}  // namespace engine
