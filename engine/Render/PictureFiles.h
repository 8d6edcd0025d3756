#pragma once
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

// Turns picture files into pixels. Each returns null and fills `error` when it fails.
namespace PictureFiles {
// PNG (and the other formats SDL2_image reads). Its size is read from the header first;
// a file whose size cannot be read is not decoded.
SDL_Surface* decodeImage(const std::filesystem::path& file, std::string& error);
// Larger pictures are refused: a few bytes of a file can ask for gigabytes of pixels.
inline constexpr double maxPictureSide = 8192;
inline constexpr double maxPicturePixels = 4096.0 * 4096.0;
bool fitsPictureLimits(double width, double height);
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
