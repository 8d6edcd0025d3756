#include "engine/Render/PictureFiles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {
fs::path svgFile(const std::string& size) {
    fs::path file = fs::temp_directory_path() / ("osk-picture-" + std::to_string(::getpid()) + ".svg");
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" " << size << "><rect width=\"10\" height=\"10\"/></svg>";
    return file;
}
}  // namespace

TEST(PictureFiles, AnSvgAskingForMorePixelsThanAnyPictureNeedsIsRefusedNamingItsSize) {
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
