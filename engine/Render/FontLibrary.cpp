#include "engine/Render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "engine/Platform/Console.h"

namespace engine {

namespace {
const std::filesystem::path fontDir = "/usr/share/fonts/truetype/liberation2";

struct Library {
    std::map<std::filesystem::path, std::vector<char>> data;  // file contents, kept for the fonts
    std::map<std::pair<std::filesystem::path, int>, TTF_Font*> fonts;
    std::set<std::string> reported;
    // Fonts live as long as the process; they are closed at its end so that leak checks
    // see only real leaks.
    ~Library() {
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
    }
};
Library& library() {
    static Library l;
    return l;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
}  // namespace

std::filesystem::path FontLibrary::fileFor(const std::string& fontName) {
    std::string n = lower(fontName);
    bool known = n.empty() || has(n, "liberation") || has(n, "sans") || n == "arial";
    if (!known && library().reported.insert(fontName).second)
        Console::logWarning("Font '" + fontName + "' is not available; Liberation Sans is used");
    bool bold = has(n, "bold"), italic = has(n, "italic");
    const char* face = bold && italic ? "LiberationSans-BoldItalic.ttf"
                       : bold         ? "LiberationSans-Bold.ttf"
                       : italic       ? "LiberationSans-Italic.ttf"
                                      : "LiberationSans-Regular.ttf";
    return fontDir / face;
}

TTF_Font* FontLibrary::open(const std::filesystem::path& file, int pixelSize) {
    static std::once_flag once;
    std::call_once(once, [] { TTF_Init(); });
    pixelSize = std::clamp(pixelSize, 1, 2048);
    Library& lib = library();
    auto key = std::make_pair(file, pixelSize);
    if (auto it = lib.fonts.find(key); it != lib.fonts.end()) return it->second;
    auto dataIt = lib.data.find(file);
    if (dataIt == lib.data.end()) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        dataIt = lib.data.emplace(file, std::move(bytes)).first;
    }
    TTF_Font* font = nullptr;
    if (!dataIt->second.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(dataIt->second.data(), int(dataIt->second.size()));
        font = TTF_OpenFontRW(rw, 1, pixelSize);
    }
    if (!font) {
        if (lib.reported.insert(file.string()).second)
            Console::logError("Font file " + file.string() + " couldn't be opened: " + TTF_GetError());
        return nullptr;
    }
    lib.fonts[key] = font;
    return font;
}

}  // namespace engine
