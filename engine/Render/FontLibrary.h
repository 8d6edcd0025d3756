#pragma once
#include <filesystem>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Opened fonts, shared by file and pixel size for the life of the process.
class FontLibrary {
public:
    // The font file for a font name: "LiberationSans SDF", "Liberation Sans" and ""
    // are Liberation Sans; "... Bold", "... Italic" and "... Bold Italic" pick those
    // faces. An unknown name gives the regular face and one warning.
    static std::filesystem::path fileFor(const std::string& fontName);
    // Null (and an error line, once per file) when the file can't be opened.
    static TTF_Font* open(const std::filesystem::path& file, int pixelSize);
    // Fonts and files already reported are reported again (the process state's reset).
    static void forgetReports();
    static TTF_Font* open(const std::string& fontName, int pixelSize) { return open(fileFor(fontName), pixelSize); }
};

}  // namespace engine
