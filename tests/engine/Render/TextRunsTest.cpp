/*
 * Checks how a text is split into plain runs and emoji runs, and how wide a line with both comes
 * out. The splits are judged against one text font at size 40, since a character that font has
 * stays in a text run.
 */
#include "engine/Render/TextRuns.h"

#include <gtest/gtest.h>

#include "engine/Render/FontLibrary.h"
#include "engine/Render/TextLayout.h"

using namespace engine;

namespace {
TTF_Font* textFont() { return FontLibrary::open(std::string("LiberationSans SDF"), 40); }

std::string describe(const std::vector<TextRun>& runs) {
    std::string s;
    // Square brackets mark emoji runs and angle brackets text runs, so the expected strings show
    // both kind and borders.
    for (const TextRun& r : runs) s += (r.emoji ? "[" : "<") + r.text + (r.emoji ? "]" : ">");
    return s;
}
}  // namespace

TEST(TextRuns, EmojiTheTextFontLacksBecomeRunsOfTheirOwnWithTheirJoinersAndSelectors) {
    struct Case {
        const char* text;
        const char* runs;
    };
    // Emoji side by side share one run, a space between them is a text run of its own, and an
    // empty text gives no runs.
    const Case cases[] = {
        {"Capitolul 1 🐧", "<Capitolul 1 >[🐧]"},
        {"🐟 ❄️ 🐻‍❄️ 🦭", "[🐟]< >[❄️]< >[🐻‍❄️]< >[🦭]"},
        {"🌷🐝", "[🌷🐝]"},
        {"Ana 🇷🇴🇷🇴!", "<Ana >[🇷🇴🇷🇴]<!>"},
        {"👍🏽 bine", "[👍🏽]< bine>"},
        {"Grădinița ◄ ►", "<Grădinița ◄ ►>"},  // the text font has these
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(TextRuns::split(c.text, textFont())), c.runs) << c.text;
}

TEST(TextRuns, TextsWithoutEmojiAreRecognisedWithoutDecoding) {
    EXPECT_FALSE(TextRuns::mayHoldEmoji("Bravo! Scorul tău: 30 ăâîșț ĂÂÎȘȚ"));
    EXPECT_TRUE(TextRuns::mayHoldEmoji("📖 Cuprins"));
}

TEST(TextRuns, AnEmojiIsMeasuredAtTheHeightOfTheTextLine) {
    TTF_Font* font = textFont();
    ASSERT_NE(TextRuns::emojiFont(), nullptr);
    int one = TextRuns::lineWidth(font, "🐧"), three = TextRuns::lineWidth(font, "🐧🐧🐧");
    // Square-ish pictures about as wide as the line is tall.
    EXPECT_GT(one, 30);
    EXPECT_LT(one, 70);
    EXPECT_NEAR(three, 3 * one, 3);
    EXPECT_EQ(TextRuns::lineWidth(font, "Ana"), textWidth(font, "Ana"));
    // The widths of the two runs simply add up, with a pixel left for rounding.
    EXPECT_NEAR(TextRuns::lineWidth(font, "Ana 🐧"), textWidth(font, "Ana ") + one, 1);
}
