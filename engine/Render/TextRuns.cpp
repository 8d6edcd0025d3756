/*
 * Splits a line into pieces for the text font and for the emoji font, and measures them. Bytes are
 * decoded to code points, split() decides for each whether it starts or continues an emoji, and
 * the width functions add up the runs. Text that mayHoldEmoji() rules out skips the decoding. The
 * result depends on the glyphs of both fonts, so measuring and drawing must pass the same text
 * font.
 */
#include "engine/Render/TextRuns.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/Render/FontLibrary.h"
#include "engine/Render/PictureFiles.h"
#include "engine/Render/TextLayout.h"

namespace engine::TextRuns {

namespace {
// Decodes the code point at `i` and moves `i` past it; a broken byte reads as itself.
uint32_t next(const std::string& s, size_t& i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    uint32_t c = b(i);
    size_t more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text counts as a single byte.
    if (i + more >= s.size()) more = 0;
    if (more == 0) {
        ++i;
        return c;
    }
    // Keeps the payload bits of the first byte: E2 98 80 gives 2, then 0x98, then 0x2600.
    c &= 0x3Fu >> more;
    for (size_t k = 1; k <= more; ++k) c = c << 6 | (b(i + k) & 0x3Fu);
    i += more + 1;
    return c;
}

bool isVariation(uint32_t c) { return c == 0xFE0E || c == 0xFE0F; }
bool isRegional(uint32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
// Code points that change the emoji before them rather than stand alone.
bool modifiesEmoji(uint32_t c) {
    return c == 0x200D || c == 0xFE0F || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

bool emojiHas(uint32_t c) {
    TTF_Font* f = emojiFont();
    return f && TTF_GlyphIsProvided32(f, c);
}

// Whether `c` (followed by `after`) starts an emoji.
bool startsEmoji(uint32_t c, uint32_t after, TTF_Font* textFont) {
    if (after == 0xFE0E) return false;  // asks for the text form
    // These followers ask for the picture, which lets plain characters such as digits become
    // keycaps.
    if (after == 0xFE0F || after == 0x20E3) return emojiHas(c);
    if (c < 0x2000) return false;
    // The text font's own glyph wins over the emoji picture.
    return !(textFont && TTF_GlyphIsProvided32(textFont, c)) && emojiHas(c);
}
}  // namespace

bool mayHoldEmoji(const std::string& text) {
    // U+2000 and above take three or four bytes led by 0xE2 or more.
    for (char ch : text)
        if (static_cast<unsigned char>(ch) >= 0xE2) return true;
    return false;
}

TTF_Font* emojiFont() { return FontLibrary::open(PictureFiles::emojiFontFile(), PictureFiles::emojiFontSize); }

std::vector<TextRun> split(const std::string& line, TTF_Font* textFont) {
    std::vector<TextRun> runs;
    if (!mayHoldEmoji(line)) {
        if (!line.empty()) runs.push_back({line, false});
        return runs;
    }
    auto add = [&](bool emoji, const std::string& piece) {
        if (runs.empty() || runs.back().emoji != emoji) runs.push_back({"", emoji});
        runs.back().text += piece;
    };
    // `openFlag` is set after the first letter of a flag and cleared by the next, so four regional
    // letters make two flags, not one.
    bool inEmoji = false, afterJoiner = false, openFlag = false;
    size_t i = 0;
    while (i < line.size()) {
        size_t start = i;
        uint32_t c = next(line, i);
        // Looks one code point ahead without moving `i`.
        size_t peek = i;
        uint32_t after = i < line.size() ? next(line, peek) : 0;
        std::string piece = line.substr(start, i - start);
        if (inEmoji && (afterJoiner || modifiesEmoji(c) || (openFlag && isRegional(c)))) {
            afterJoiner = c == 0x200D;
            openFlag = false;
            add(true, piece);
            continue;
        }
        inEmoji = startsEmoji(c, after, textFont);
        afterJoiner = false;
        openFlag = inEmoji && isRegional(c);
        if (!inEmoji && isVariation(c)) continue;  // the text font has no picture for it
        add(inEmoji, piece);
    }
    return runs;
}

float emojiScale(TTF_Font* textFont) {
    TTF_Font* e = emojiFont();
    // At 0 TextDrawing::draw() leaves emoji out and runWidth() gives them no width.
    if (!e || !textFont || TTF_FontHeight(e) <= 0) return 0;
    return float(TTF_FontHeight(textFont)) / float(TTF_FontHeight(e));
}

int runWidth(const TextRun& run, TTF_Font* textFont) {
    if (!run.emoji) return textWidth(textFont, run.text);
    // Line heights of 30 and 120 give a scale of 0.25, so a picture 136 wide takes 34 pixels.
    return int(std::lround(float(textWidth(emojiFont(), run.text)) * emojiScale(textFont)));
}

int lineWidth(TTF_Font* textFont, const std::string& line) {
    if (!mayHoldEmoji(line)) return textWidth(textFont, line);
    int w = 0;
    for (const TextRun& run : split(line, textFont)) w += runWidth(run, textFont);
    return w;
}

}  // namespace engine::TextRuns
