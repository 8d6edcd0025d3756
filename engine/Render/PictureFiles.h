#pragma once
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

// Turns picture files into pixels. Each returns null and fills `error` when it fails.
namespace PictureFiles {
// PNG (and the other formats SDL2_image reads).
SDL_Surface* decodeImage(const std::filesystem::path& file, std::string& error);
// Larger drawings are refused: a few bytes of SVG can ask for gigabytes of pixels.
inline constexpr double maxSvgSide = 8192;
inline constexpr double maxSvgPixels = 4096.0 * 4096.0;
// SVG at its own size times `scale` (1 = its pixels on the 1920 x 1080 picture).
SDL_Surface* rasterizeSvg(const std::filesystem::path& file, float scale, std::string& error);
// One emoji (a UTF-8 sequence) as a colour picture from the emoji font.
SDL_Surface* renderEmoji(const std::string& utf8, std::string& error);

// Where the emoji font lives (fonts-noto-color-emoji), and the one size its colour
// bitmaps exist at.
std::filesystem::path emojiFontFile();
inline constexpr int emojiFontSize = 109;
}  // namespace PictureFiles

}  // namespace engine
