/*
 * Checks how FontLibrary opens, shares and refuses fonts, by looking at the returned pointers, the
 * heap figures and the error lines sent to the console. SDL_ttf is called directly on the returned
 * fonts to show that they can draw and measure text.
 */
#include "engine/Render/FontLibrary.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Platform/Console.h"
#include "engine/Render/PictureFiles.h"

using namespace engine;

namespace {
size_t heapInUse() { return mallinfo2().uordblks; }
}  // namespace

TEST(FontLibrary, TheEmojiFontIsReadFromItsFileWithoutACopyOfItInMemory) {
    const auto file = PictureFiles::emojiFontFile();
    const auto fileSize = std::filesystem::file_size(file);
    size_t before = heapInUse();
    TTF_Font* font = FontLibrary::open(file, PictureFiles::emojiFontSize);
    ASSERT_NE(font, nullptr);
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, "🐧", SDL_Color{255, 255, 255, 255});
    ASSERT_NE(glyph, nullptr);
    EXPECT_GT(glyph->w, 0);
    SDL_FreeSurface(glyph);
    EXPECT_LT(heapInUse() - before, fileSize / 4);
}

TEST(FontLibrary, EachFileAndSizeIsOpenedOnceAndSharedAfterwards) {
    TTF_Font* a = FontLibrary::open(std::string("Liberation Sans"), 30);
    TTF_Font* b = FontLibrary::open(std::string("Liberation Sans"), 31);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The same name and size give the same pointer, so callers share one font, and closing it
    // would take it from the others.
    EXPECT_EQ(FontLibrary::open(std::string("Liberation Sans"), 30), a);
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(b, "Grădinița", &w, &h), 0);
    EXPECT_GT(w, 0);
}

TEST(FontLibrary, MissingOrEmptyFontFilesGiveNoFontAndOneErrorLine) {
    Console::setQuiet(true);
    std::vector<std::string> errors;
    int id = Console::addListener([&](const std::string& message, const std::string&, LogType type) {
        if (type == LogType::Error && message.starts_with("Font file ")) errors.push_back(message);
    });
    const auto empty = std::filesystem::temp_directory_path() / "FontLibraryTest-empty.ttf";
    { std::FILE* f = std::fopen(empty.c_str(), "wb"); std::fclose(f); }
    // Four attempts, two sizes for each of two files, must give two lines: a failure is reported
    // once per file and not once per size.
    for (const std::filesystem::path& file : {std::filesystem::path("/nonexistent/font.ttf"), empty}) {
        EXPECT_EQ(FontLibrary::open(file, 20), nullptr) << file;
        EXPECT_EQ(FontLibrary::open(file, 21), nullptr) << file;
    }
    // The listener holds a reference to errors, and a failing ASSERT_EQ leaves the test at once,
    // so the removal and the clean-up come before it.
    Console::removeListener(id);
    std::filesystem::remove(empty);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_NE(errors[1].find("FontLibraryTest-empty.ttf"), std::string::npos);
}
