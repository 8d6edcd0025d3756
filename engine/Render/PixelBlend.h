#pragma once
#include <cstdint>

namespace engine {

// Straight-alpha ARGB pixels blended over 32-bit pixels of the same channel order, with
// the software renderer's own byte arithmetic, so that a picture comes out the same
// whichever of the two blends it. That renderer takes one pixel at a time; this takes
// four where the processor can.
void blendPixels(uint32_t* dst, const uint32_t* src, int count);

}  // namespace engine
