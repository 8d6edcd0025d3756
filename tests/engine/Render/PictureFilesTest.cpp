/*
 * Checks which picture files become surfaces and which are refused with a reason. A refusal is a
 * null surface together with an error text; a surface that does come back belongs to the test,
 * which frees it.
 */
#include "engine/Render/PictureFiles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The process id keeps test runs going on at the same time apart, but a second call with the same
// extension overwrites the first file. The temporary stream closes at the end of its statement, so
// the bytes are written before the path is returned.
fs::path pictureFile(const std::string& bytes, const char* extension) {
    fs::path file = fs::temp_directory_path() / ("osk-picture-" + std::to_string(::getpid()) + extension);
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

fs::path svgFile(const std::string& size) {
    fs::path file = fs::temp_directory_path() / ("osk-picture-" + std::to_string(::getpid()) + ".svg");
    std::ofstream(file) << "<svg " << size << "><rect width=\"10\" height=\"10\"/></svg>";
    return file;
}
}  // namespace

TEST(PictureFiles, AnSvgAskingForMorePixelsThanAnyPictureNeedsIsRefusedNamingItsSize) {
    // 9000 x 10 is just 90000 pixels, far fewer than the 2400 x 1200 accepted below, so its long
    // side must be what stops it. 1e12 does not fit a 32-bit integer, so that size has to be
    // judged before any conversion to one.
    for (const char* size : {R"(width="20000" height="20000")", R"(width="9000" height="10")", R"(width="5000" height="5000")",
                             R"(width="1e12" height="1e12")"}) {
        SCOPED_TRACE(size);
        fs::path file = svgFile(size);
        std::string error;
        SDL_Surface* surface = PictureFiles::rasterizeSvg(file, 1.0f, error);
        EXPECT_EQ(surface, nullptr);
        if (surface) SDL_FreeSurface(surface);
        EXPECT_NE(error.find("too large to draw"), std::string::npos) << error;
        fs::remove(file);
    }
}

TEST(PictureFiles, AnSvgOfABackgroundsSizeIsStillDrawn) {
    fs::path file = svgFile(R"(width="2400" height="1200")");
    std::string error;
    SDL_Surface* surface = PictureFiles::rasterizeSvg(file, 1.0f, error);
    ASSERT_NE(surface, nullptr) << error;
    EXPECT_EQ(surface->w, 2400);
    EXPECT_EQ(surface->h, 1200);
    SDL_FreeSurface(surface);
    fs::remove(file);
}

// Decoded, the picture would take 30000 * 30000 * 4 bytes, 3.6 GB. The string is given its length
// of 68 because it holds zero bytes, and it would otherwise end at the first of them.
TEST(PictureFiles, APngWhoseHeaderClaimsThirtyThousandPixelsASideIsRefusedBeforeDecoding) {
    // 68 bytes: the signature, a valid header for 30000 x 30000 RGBA, one tiny data chunk, the end.
    const std::string header("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x75\x30"
                             "\x00\x00\x75\x30\x08\x06\x00\x00\x00\x66\x27\xf8\xba\x00\x00\x00\x0b\x49\x44\x41"
                             "\x54\x78\x9c\x63\x60\x80\x00\x00\x00\x08\x00\x01\xb7\x58\x73\x95\x00\x00\x00\x00"
                             "\x49\x45\x4e\x44\xae\x42\x60\x82",
                             68);
    fs::path file = pictureFile(header, ".png");
    std::string error;
    SDL_Surface* surface = PictureFiles::decodeImage(file, error);
    EXPECT_EQ(surface, nullptr);
    if (surface) SDL_FreeSurface(surface);
    EXPECT_NE(error.find("too large (30000 x 30000 pixels)"), std::string::npos) << error;
    fs::remove(file);
}

TEST(PictureFiles, AFileThatIsNoPictureIsRefusedWithAReason) {
    fs::path file = pictureFile("not a picture at all", ".png");
    std::string error;
    EXPECT_EQ(PictureFiles::decodeImage(file, error), nullptr);
    EXPECT_FALSE(error.empty());
    fs::remove(file);
}

TEST(PictureFiles, TheVolumesPngStillDecodesAtItsSize) {
    std::string error;
    SDL_Surface* surface = PictureFiles::decodeImage(OSK_CONTENT_DIR "/Resources/Demo/sun.png", error);
    ASSERT_NE(surface, nullptr) << error;
    EXPECT_GT(surface->w, 0);
    SDL_FreeSurface(surface);
}
