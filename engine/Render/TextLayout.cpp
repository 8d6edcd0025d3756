/*
 * Breaks text into measured lines: make() cuts it at each "\n" and wrapParagraph() fits each
 * paragraph to the width, word by word. Widths come from TextRuns, which counts emoji and calls
 * back into textWidth() for the parts in one font. A result belongs to the font and pixel size it
 * was made for.
 */
#include "engine/Render/TextLayout.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/Render/TextRuns.h"

namespace engine {

int textWidth(TTF_Font* font, const std::string& text) {
    if (text.empty() || !font) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

namespace {
size_t utf8Next(const std::string& s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Splits one paragraph (no "\n") into lines no wider than `width`.
void wrapParagraph(const std::string& para, TTF_Font* font, int width, std::vector<TextLayout::Line>& out) {
    if (width <= 0) {
        out.push_back({para, TextRuns::lineWidth(font, para)});
        return;
    }
    std::string line;
    size_t i = 0;
    // `<=` lets a final empty word through, so a trailing space that fits is kept.
    while (i <= para.size()) {
        size_t end = para.find(' ', i);
        if (end == std::string::npos) end = para.size();
        std::string word = para.substr(i, end - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // Empty words stand for repeated spaces; at the start of a line they vanish.
        if (TextRuns::lineWidth(font, candidate) <= width || (line.empty() && word.empty())) {
            line = candidate;
        } else {
            if (!line.empty()) out.push_back({line, TextRuns::lineWidth(font, line)});
            line.clear();
            // A word wider than the line goes in pieces.
            std::string piece;
            for (size_t k = 0; k < word.size();) {
                size_t n = utf8Next(word, k);
                std::string more = piece + word.substr(k, n - k);
                // A character wider than the line still goes in, alone, so no piece is empty.
                if (!piece.empty() && TextRuns::lineWidth(font, more) > width) {
                    out.push_back({piece, TextRuns::lineWidth(font, piece)});
                    piece = word.substr(k, n - k);
                } else {
                    piece = more;
                }
                k = n;
            }
            // The last piece stays open, so the next word can follow on its line.
            line = piece;
        }
        i = end + 1;
    }
    out.push_back({line, TextRuns::lineWidth(font, line)});
}
}  // namespace

TextLayout TextLayout::make(const std::string& text, TTF_Font* font, int pixelSize, int wrapWidth, float lineSpacing) {
    TextLayout l;
    l.pixelSize = pixelSize;
    // No font gives no lines, so the height is 0.
    if (!font) return l;
    l.lineHeight = TTF_FontHeight(font);
    l.lineDistance = int(std::lround(float(TTF_FontLineSkip(font)) * lineSpacing));
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Drops the "\r" that a Windows line end leaves before the "\n".
        if (!para.empty() && para.back() == '\r') para.pop_back();
        wrapParagraph(para, font, wrapWidth, l.lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    for (auto& line : l.lines) l.width = std::max(l.width, line.width);
    return l;
}

}  // namespace engine
