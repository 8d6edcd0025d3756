#pragma once
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text broken into lines for one font at one pixel size. Lengths are pixels.
struct TextLayout {
    struct Line {
        std::string text;
        int width = 0;
    };
    std::vector<Line> lines;
    int pixelSize = 0;
    int lineDistance = 0;  // from one line's top to the next
    int lineHeight = 0;    // of one line's picture
    int width = 0;         // the widest line
    int height() const { return lines.empty() ? 0 : lineDistance * int(lines.size() - 1) + lineHeight; }

    // Explicit breaks ("\n") always; with `wrapWidth` > 0 also before words that would
    // pass it (a single word longer than the width is broken between characters).
    static TextLayout make(const std::string& text, TTF_Font* font, int pixelSize, int wrapWidth, float lineSpacing);
};

// The width of a UTF-8 text in one font (TextRuns::lineWidth counts emoji too).
int textWidth(TTF_Font* font, const std::string& text);

}  // namespace engine
