#include "engine/Render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "engine/Platform/Console.h"

namespace engine {

namespace {
const std::filesystem::path fontDir = "/usr/share/fonts/truetype/liberation2";

// A font file mapped read-only for the fonts made from it. Only the pages the fonts read
// are resident (and the system may drop them again): the emoji font is 11 MB, of which
// a screen of emoji touches a few hundred KB. A copy in memory kept all of it.
struct MappedFile {
    const void* bytes = nullptr;
    size_t size = 0;
    explicit MappedFile(const std::filesystem::path& file) {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                bytes = p;
                size = size_t(st.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (bytes) ::munmap(const_cast<void*>(bytes), size);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
};

struct Library {
    std::map<std::filesystem::path, MappedFile> data;  // the files, mapped for the fonts
    std::map<std::pair<std::filesystem::path, int>, TTF_Font*> fonts;
    std::set<std::string> reported;
    // Fonts live as long as the process; they are closed at its end so that leak checks
    // see only real leaks.
    ~Library() {
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
        data.clear();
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
    auto dataIt = lib.data.try_emplace(file, file).first;
    const MappedFile& mapped = dataIt->second;
    TTF_Font* font = nullptr;
    if (mapped.bytes) {
        SDL_RWops* rw = SDL_RWFromConstMem(mapped.bytes, int(mapped.size));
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

void FontLibrary::forgetReports() { library().reported.clear(); }

}  // namespace engine
