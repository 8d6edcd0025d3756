/*
 * Compares stretchPixels with SDL's own linear stretch on random pictures. differences() runs both
 * on the same source and counts the pixels that do not match; the test calls it for fixed and
 * random sizes and once for a part of a picture. One generator supplies sizes and pixels alike, so
 * the same seed repeats the whole run.
 */
#include "engine/Render/PixelStretch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
struct Stretch {
    int sw, sh, dw, dh;
};

// Pixels that differ between ours and the renderer's linear stretch of the same part.
int differences(std::mt19937& random, Stretch c, SDL_Rect part) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, c.sw, c.sh, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, c.dw, c.dh, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* s = static_cast<uint32_t*>(src->pixels);
    for (int i = 0; i < c.sw * c.sh; ++i) s[i] = uint32_t(random());
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    EXPECT_EQ(SDL_SoftStretchLinear(src, &part, dst, nullptr), 0) << SDL_GetError();
    std::vector<uint32_t> ours(size_t(c.dw) * size_t(c.dh));
    // The pitch counts bytes, so the row is found on a byte pointer and the column is added after
    // the cast. A part at (13, 21) of a picture 120 wide starts 21 * 480 + 13 * 4 = 10132 bytes
    // in.
    const auto* first = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + part.y * src->pitch) + part.x;
    // The source keeps the full picture's pitch even for a part, while the result is packed
    // without gaps between rows.
    stretchPixels(first, part.w, part.h, src->pitch, ours.data(), c.dw, c.dh, c.dw * 4);
    int wrong = 0;
    for (int y = 0; y < c.dh; ++y) {
        const auto* theirs = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < c.dw; ++x) wrong += ours[size_t(y * c.dw + x)] != theirs[x];
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    return wrong;
}
}  // namespace

TEST(PixelStretch, StretchingGivesTheRenderersLinearStretchBytesAtEverySize) {
    std::mt19937 random{uint32_t(testSeed())};
    // The sizes the home screen's wave draws, the smallest source, far up and far down.
    std::vector<Stretch> sizes{{160, 160, 178, 178}, {300, 300, 297, 297}, {136, 128, 100, 94}, {136, 128, 205, 193},
                               {2, 2, 9, 9},         {3, 9, 3, 4},         {20, 20, 200, 200},  {400, 300, 7, 5}};
    // Random sources are 2 to 301 pixels a side, results 1 to 400.
    for (int i = 0; i < 60; ++i)
        sizes.push_back({2 + int(random() % 300), 2 + int(random() % 300), 1 + int(random() % 400), 1 + int(random() % 400)});
    for (const Stretch& c : sizes)
        EXPECT_EQ(differences(random, c, {0, 0, c.sw, c.sh}), 0) << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh;
    // Part of a picture: its neighbours outside the part are not used.
    EXPECT_EQ(differences(random, {120, 90, 77, 140}, {13, 21, 50, 40}), 0);
}
