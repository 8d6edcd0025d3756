/*
 * Draws a progress window without a screen, saves it as a picture and reads back two pixels of the
 * bar. Text and progress are set before present, and the picture is saved after it.
 */
#include "engine/Window/ProgressWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Platform/Application.h"

namespace {
// The colour at a point of a saved picture, as 0xRRGGBB.
uint32_t colourAt(const std::filesystem::path& file, int x, int y) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    // An unreadable file gives 0, which is black and matches neither colour expected below.
    if (!loaded) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // The pitch counts bytes and a pixel has four, so pitch / 4 steps one row even where rows are
    // padded. The mask drops the alpha.
    uint32_t pixel = static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
    SDL_FreeSurface(s);
    return pixel;
}
}  // namespace

TEST(ProgressWindow, DrawsTheBarAsFarAsTheProgressGoes) {
    engine::Application::setHeadless(true);
    engine::ProgressWindow window("Downloading the update", 100);
    window.setText("gradinita-9.9.9.9.deb", 0);
    window.setText("Time left: 0:00:06", 1);
    window.setProgress(40);
    window.present();
    std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "progress-window.png";
    ASSERT_TRUE(window.savePng(file));
    const int barY = 107, left = 24 + 4, right = engine::ProgressWindow::WIDTH - 24 - 4;
    // At 40 of 100 the point a quarter along the bar is filled, and the one at three quarters is
    // not.
    EXPECT_EQ(colourAt(file, left + (right - left) / 4, barY), 0x3C8CDCu);  // filled
    EXPECT_EQ(colourAt(file, right - (right - left) / 4, barY), 0xFFFFFFu);  // still to come
}
