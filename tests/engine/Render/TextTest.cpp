/*
 * Renders text and measures where its pixels land, to check alignment, wrapping, best fit,
 * outlines, diacritics and emoji without comparing whole pictures. The fixture holds one text
 * object centred on screen; a test sets its fields, calls frame() and reads either the pixels,
 * through inkOf() and the red counters, or lastResult(). That result belongs to the latest
 * drawing, so a changed field needs a new frame() before it is read. One test goes round the
 * camera and draws straight into a DrawList.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/Render/Camera.h"
#include "engine/Render/DrawContext.h"
#include "engine/Render/FontLibrary.h"
#include "engine/Render/TextDrawing.h"
#include "engine/Render/TextRenderer.h"
#include "tests/engine/Render/RenderFixture.h"

using namespace engine;

namespace {
struct Ink {
    // The start values are reversed so that the first pixel found sets all four sides through min
    // and max. With no ink they stay as they are and the centres mean nothing, so ask any() first.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int pixels = 0;
    bool any() const { return pixels > 0; }
    int centreX() const { return (left + right) / 2; }
    int centreY() const { return (top + bottom) / 2; }
};
// Where pixels brighter than the black background are.
Ink inkOf(const Texture& f, int x0 = 0, int y0 = 0, int x1 = 1920, int y1 = 1080) {
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color c = f.pixel(x, y);
            // The limit is on the sum of the three channels, so a pure red or green of 1.0 counts
            // as ink, while black text would not.
            if (c.r + c.g + c.b < 0.6f) continue;
            ++ink.pixels;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

class TextDrawingTest : public RenderFixture {
protected:
    TextDrawingTest() {
        GameObject& cam = t.world.createObject("cam");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>();
        text = &t.world.createObject("text").addComponent<TextRenderer>();
        text->fontSize = 10;
        text->rectSize = {8, 4};  // 800 x 400 pixels around the centre
    }
    TextRenderer* text;
};
}  // namespace

TEST_F(TextDrawingTest, AlignmentPlacesTheTextInItsRectangle) {
    // The rectangle spans x 560..1360 and y 340..740; h and v: 0 start, 1 middle, 2 end.
    struct Case {
        const char* name;
        int h, v;
    };
    const Case cases[] = {{"TopLeft", 0, 0}, {"Top", 1, 0},    {"TopRight", 2, 0},   {"Left", 0, 1},     {"Center", 1, 1},
                          {"Right", 2, 1},   {"BottomLeft", 0, 2}, {"Bottom", 1, 2}, {"BottomRight", 2, 2}};
    text->text = "Mama";
    for (const Case& c : cases) {
        ASSERT_TRUE(parseTextAlignment(c.name, text->alignment)) << c.name;
        Ink ink = inkOf(*frame());
        ASSERT_TRUE(ink.any()) << c.name;
        if (c.h == 0) {
            EXPECT_NEAR(ink.left, 560, 15) << c.name;
        }
        if (c.h == 1) {
            EXPECT_NEAR(ink.centreX(), 960, 6) << c.name;
        }
        if (c.h == 2) {
            EXPECT_NEAR(ink.right, 1360, 15) << c.name;
        }
        // The font's line box holds some room above capitals and below the baseline.
        if (c.v == 0) {
            EXPECT_NEAR(ink.top, 340, 35) << c.name;
        }
        if (c.v == 1) {
            EXPECT_NEAR(ink.centreY(), 540, 25) << c.name;
        }
        if (c.v == 2) {
            EXPECT_NEAR(ink.bottom, 740, 35) << c.name;
        }
    }
}

TEST_F(TextDrawingTest, AlignmentNamesAreTheOptionNames) {
    TextAlignment a;
    EXPECT_TRUE(parseTextAlignment("Center", a));
    EXPECT_EQ(a, TextAlignment::Center);
    EXPECT_FALSE(parseTextAlignment("middle", a));
    EXPECT_FALSE(parseTextAlignment("center", a)) << "names are case-sensitive";
    EXPECT_STREQ(textAlignmentName(TextAlignment::BottomRight), "BottomRight");
}

TEST_F(TextDrawingTest, LongTextWrapsInsideTheRectangleAndLineBreaksHold) {
    text->text = "Copiii se joacă în grădina cea mare cu mingea roșie";
    text->alignment = TextAlignment::TopLeft;
    Ink ink = inkOf(*frame());
    EXPECT_GE(ink.left, 558);
    EXPECT_LE(ink.right, 1362);
    EXPECT_GT(text->lastResult().lineCount, 1);
    // Without wrapping the sentence is one line wider than the 800 pixels and no longer fits; the
    // three-word text below still breaks at its two line breaks although wrapping stays off.
    text->wrap = false;
    frame();
    EXPECT_EQ(text->lastResult().lineCount, 1);
    EXPECT_FALSE(text->lastResult().fits);
    text->text = "unu\ndoi\ntrei";
    frame();
    EXPECT_EQ(text->lastResult().lineCount, 3);
}

TEST_F(TextDrawingTest, BestFitChoosesTheLargestSizeThatFitsAndReportsIt) {
    text->bestFit = true;
    text->fontSizeMin = 2;
    text->fontSizeMax = 30;
    text->text = "Da";
    frame();
    float shortSize = text->fontSizeUsed();
    EXPECT_TRUE(text->lastResult().fits);
    text->text = "Aceasta este o propoziție lungă care trebuie să încapă în dreptunghi";
    frame();
    float longSize = text->fontSizeUsed();
    EXPECT_TRUE(text->lastResult().fits);
    EXPECT_LT(longSize, shortSize);
    EXPECT_GE(longSize, 2.0f);
    EXPECT_LE(shortSize, 30.0f);
    // One pixel size more would no longer fit.
    Ink ink = inkOf(*frame());
    EXPECT_GE(ink.top, 338);
    EXPECT_LE(ink.bottom, 742);
    // Equal limits leave best fit one size to choose. That one unit more fails shows that longSize
    // was the largest, not just some size that fits.
    text->fontSizeMin = text->fontSizeMax = longSize + 1;
    frame();
    EXPECT_FALSE(text->lastResult().fits);
}

TEST_F(TextDrawingTest, TheSizeIsReportedBeforeTheFirstDrawing) {
    text->bestFit = true;
    text->fontSizeMin = 2;
    text->fontSizeMax = 30;
    text->text = "Bună";
    // No frame has been drawn yet, so the size has to be measured on request; it must agree with
    // what drawing then uses.
    float measured = text->fontSizeUsed();
    frame();
    EXPECT_NEAR(text->fontSizeUsed(), measured, 0.5f);
}

TEST_F(TextDrawingTest, ColourAndOutlineColourThePixels) {
    text->text = "OOO";
    text->fontSize = 20;
    text->color = {1, 0, 0, 1};
    // Measured before the outline is set, as the width to compare with: the outline adds ink
    // beyond the letters' sides.
    Ink plain = inkOf(*frame());
    text->outlineWidth = 0.1f;
    text->outlineColor = {0, 1, 0, 1};
    auto f = frame();
    Ink outlined = inkOf(*f);
    EXPECT_GT(outlined.right - outlined.left, plain.right - plain.left);
    int red = 0, green = 0;
    for (int y = outlined.top; y <= outlined.bottom; ++y)
        for (int x = outlined.left; x <= outlined.right; ++x) {
            Color c = f->pixel(x, y);
            // Each true condition adds 1. Border pixels where the two colours mix evenly meet
            // neither condition and are left out.
            red += c.r > 0.9f && c.g < 0.1f;
            green += c.g > 0.9f && c.r < 0.1f;
        }
    EXPECT_GT(red, 1000);
    EXPECT_GT(green, 500);
}

TEST_F(TextDrawingTest, RomanianDiacriticsHaveTheirOwnGlyphs) {
    TTF_Font* font = FontLibrary::open(std::string("LiberationSans SDF"), 40);
    ASSERT_TRUE(font);
    // Small and capital forms of the five letters ă, â, î, ș and ț.
    for (uint32_t cp : {0x103u, 0xE2u, 0xEEu, 0x219u, 0x21Bu, 0x102u, 0xC2u, 0xCEu, 0x218u, 0x21Au})
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << std::hex << cp;
    // The comma below ș reaches under the s, the breve of ă over the a.
    text->fontSize = 30;
    text->alignment = TextAlignment::Center;
    auto inkFor = [&](const char* s) {
        text->text = s;
        return inkOf(*frame());
    };
    // Each letter is drawn at the same size and alignment, so a lower bottom or higher top against
    // its plain letter comes from the mark.
    Ink s = inkFor("s"), sc = inkFor("ș"), a = inkFor("a"), ab = inkFor("ă"), t1 = inkFor("t"), tc = inkFor("ț");
    EXPECT_GT(sc.bottom, s.bottom + 10);
    EXPECT_GT(tc.bottom, t1.bottom + 10);
    EXPECT_LT(ab.top, a.top - 10);
    EXPECT_GT(sc.pixels, s.pixels);
}

TEST_F(TextDrawingTest, TheSameTextDrawsTheSameForWorldAndScreenUse) {
    // The shared function draws into a box of screen pixels too (what UI text uses).
    TextStyle style;
    style.fontSize = 40;
    style.alignment = TextAlignment::Center;
    DrawList list;
    // This transform turns y over, 1080 - y, so the box from y 490 to 590 maps onto itself; x is
    // kept and the box's middle is 860 + 100 = 960.
    DrawContext ctx(list, Affine2D{1, 0, 0, -1, 0, 1080}, {0, 0, 1920, 1080}, 1920, 1080);
    TextResult r = TextDrawing::draw(ctx, "Salut", style, {860, 490, 200, 100}, ctx.worldToScreen(), 1.0f);
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_FLOAT_EQ(r.fontSize, 40);
    ASSERT_GE(list.size(), 1u);
    EXPECT_EQ(list.items()[0].kind, DrawList::Item::Kind::Quad);
    // Centred in the box: the line's picture straddles x = 960.
    EXPECT_LT(list.items()[0].corners[0].x, 960);
    EXPECT_GT(list.items()[0].corners[1].x, 960);
}

namespace {
// Pixels of an apple's red: strong red, little green and blue.
int appleRed(const Texture& f, float atLeast = 0.7f) {
    int n = 0;
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x) {
            Color c = f.pixel(x, y);
            // Green and blue are limited relative to red: at red 0.8 each must be below 0.28,
            // which shuts out white, gray and blue text.
            n += c.r > atLeast && c.g < 0.35f * c.r && c.b < 0.35f * c.r;
        }
    return n;
}
float reddest(const Texture& f) {
    float best = 0;
    for (int y = 0; y < f.height(); y += 2)
        for (int x = 0; x < f.width(); x += 2) {
            Color c = f.pixel(x, y);
            // Black pixels drop out by themselves, as 0 < 0 is false, and a picture with no red at
            // all gives 0.
            if (c.g < 0.35f * c.r && c.b < 0.35f * c.r) best = std::max(best, c.r);
        }
    return best;
}
}  // namespace

TEST_F(TextDrawingTest, EmojiDrawInTheirOwnColoursWhateverTheTextColour) {
    text->text = "Măr 🍎";
    text->alignment = TextAlignment::Center;
    // None of the three tints passes the test for apple red, so the counted pixels can come only
    // from the emoji.
    for (Color tint : {Color{0.1f, 0.23f, 0.42f, 1}, Color::white(), Color{0, 0, 0, 1}}) {
        text->color = tint;
        EXPECT_GT(appleRed(*frame()), 1500) << "the apple is red under the tint " << tint.r << ", " << tint.g << ", " << tint.b;
    }
}

TEST_F(TextDrawingTest, EmojiFadeWithTheTextsAlpha) {
    text->text = "🍎";
    text->alignment = TextAlignment::Center;
    float opaque = reddest(*frame());
    text->color = {1, 1, 1, 0.5f};
    float half = reddest(*frame());
    EXPECT_GT(opaque, 0.8f);
    // Over the black background half alpha halves the brightness, for example 0.9 to 0.45.
    EXPECT_NEAR(half, opaque / 2, 0.1f);
}

TEST_F(TextDrawingTest, EmojiTakePartInWrappingAndBestFit) {
    text->alignment = TextAlignment::TopLeft;
    text->text = "🐧🐧🐧🐧🐧🐧🐧🐧🐧🐧🐧🐧";  // wider than the 800 pixels at a line of 115
    frame();
    EXPECT_GT(text->lastResult().lineCount, 1);
    Ink ink = inkOf(*frame());
    EXPECT_LE(ink.right, 1362);
    text->bestFit = true;
    text->fontSizeMin = 2;
    text->fontSizeMax = 30;
    // With wrapping off a smaller size is the only way to fit: at about 115 pixels per emoji at
    // size 10, six of them at size 30 would need about 6 * 345 = 2070 pixels.
    text->wrap = false;
    text->text = "Ana are 🐧🐧🐧🐧🐧🐧";
    frame();
    EXPECT_TRUE(text->lastResult().fits);
    ink = inkOf(*frame());
    EXPECT_GE(ink.left, 558);
    EXPECT_LE(ink.right, 1362);
}
