#pragma once
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A piece of a line drawn by one font: the text font, or the colour emoji font for the
// emoji the text font has no glyph for.
struct TextRun {
    std::string text;
    bool emoji = false;
};

// Lines with emoji are drawn in runs; emoji are scaled to the text font's line height.
namespace TextRuns {
// False for texts that cannot hold an emoji (every one below U+2000), without decoding.
bool mayHoldEmoji(const std::string& text);
// The runs of a line, in order. Joiners, variation selectors, skin tones, keycaps and
// flag pairs stay with their emoji.
std::vector<TextRun> split(const std::string& line, TTF_Font* textFont);
// The emoji font (at its bitmap size); null when it is missing.
TTF_Font* emojiFont();
// Emoji pictures are drawn at this scale next to `textFont`.
float emojiScale(TTF_Font* textFont);
// Widths in pixels of the text font's size.
int runWidth(const TextRun& run, TTF_Font* textFont);
int lineWidth(TTF_Font* textFont, const std::string& line);
}  // namespace TextRuns

}  // namespace engine
