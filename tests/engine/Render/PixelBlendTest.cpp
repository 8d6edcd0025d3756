#include "engine/Render/PixelBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/support/TestWorld.h"

using namespace engine;

// Every alpha against every source channel value, over destinations of every kind; rows
// of an odd width so that the last pixels of each row take the one-at-a-time path.
TEST(PixelBlend, BlendingGivesTheSoftwareRenderersOwnBytesForEveryAlphaAndChannel) {
    const int width = 1021, height = 1100;
    std::mt19937 random{uint32_t(testSeed())};
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(src && dst);
    auto* s = static_cast<uint32_t*>(src->pixels);
    auto* d = static_cast<uint32_t*>(dst->pixels);
    const int count = width * height;
    for (int i = 0; i < count; ++i) {
        uint32_t alpha = uint32_t(i >> 12) & 255, channel = uint32_t(i >> 4) & 255;
        // Runs of clear and of opaque pixels too, as pictures have them.
        if ((i >> 20) == 1) alpha = (i >> 6) % 3 == 0 ? 0 : 255;
        s[i] = alpha << 24 | (random() & 0xFFFF00u) | channel;
        d[i] = random();
    }
    std::vector<uint32_t> ours(d, d + count);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
    for (int y = 0; y < height; ++y) blendPixels(ours.data() + y * width, s + y * width, width);
    int wrong = 0;
    for (int i = 0; i < count; ++i)
        if (ours[i] != d[i] && ++wrong <= 5)
            ADD_FAILURE() << std::hex << "source " << s[i] << ": " << ours[i] << " where the renderer gives " << d[i];
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}
