/*
 * Checks the text helpers of StringUtils, mostly through tables of inputs and expected results.
 * They cover resolutions, integers, accents, file names, line ends, word wrapping and Base64. The
 * calls are independent of each other and share no state; malformed resolutions and Base64 are
 * reported as FormatException.
 */
#include "framework/Data/StringUtils.h"

#include <gtest/gtest.h>

#include "framework/Data/FormatException.h"

using OskUtils::Data::FormatException;
using OskUtils::Data::StringUtils;

TEST(StringUtils, ReadsAndWritesResolutions) {
    // The third member, 75, does not appear in the text.
    EXPECT_EQ(StringUtils::resolutionToString({1024, 768, 75}), "1024x768");
    engine::Resolution r = StringUtils::stringToResolution("1920x1080");
    EXPECT_EQ(r.width, 1920);
    EXPECT_EQ(r.height, 1080);
}

TEST(StringUtils, RefusesResolutionsThatAreNotOneXBetweenTwoIntegers) {
    // The separator is a lowercase x, and a number too large for an int is refused like any other
    // bad text.
    const char* bad[] = {"800x600x2", "800", "x600", "800x", "800X600", "8.5x600", "800x99999999999", "axb", ""};
    for (const char* text : bad) {
        try {
            StringUtils::stringToResolution(text);
            ADD_FAILURE() << text;
        } catch (const FormatException& e) {
            EXPECT_STREQ(e.what(), "Input string was in wrong format, accaptable format is for ex. 1024x768");
        }
    }
}

TEST(StringUtils, TellsWhatParsesAsA32BitInteger) {
    // Outer spaces and a single sign are accepted. 2147483647 is the largest 32-bit value, so
    // 2147483648 must be refused.
    const std::pair<const char*, bool> cases[] = {
        {"0", true},     {"42", true},           {"-7", true},          {"+7", true},         {" 12 ", true},
        {"2147483647", true}, {"-2147483648", true}, {"2147483648", false}, {"1.5", false},   {"", false},
        {"-", false},    {"+-1", false},         {"12a", false},        {"VERSION", false},   {"1 2", false},
    };
    for (auto& [text, expected] : cases) EXPECT_EQ(StringUtils::isInt(std::string(text)), expected) << '"' << text << '"';
    EXPECT_TRUE(StringUtils::isInt('7'));
    EXPECT_FALSE(StringUtils::isInt('x'));
}

TEST(StringUtils, RemovesAccentsAndKeepsTheLetters) {
    EXPECT_EQ(StringUtils::RemoveAccents("ăâîșțĂÂÎȘȚ"), "aaistAAIST");
    EXPECT_EQ(StringUtils::RemoveAccents("Şcoală"), "Scoala");
    EXPECT_EQ(StringUtils::RemoveAccents("plain"), "plain");
    EXPECT_EQ(StringUtils::RemoveAccents("\xff\xfe"), "\xff\xfe");  // not UTF-8: left alone
}

TEST(StringUtils, NormalizesFileNames) {
    // Outer spaces are dropped, and a run of whitespace and brackets becomes one underscore: in "
    // Ana (2) " the " (" gives one and the ")" another, hence "Ana_2_".
    const std::pair<const char*, const char*> cases[] = {
        {" Ana (2) ", "Ana_2_"},
        {"fișier\tnou\r\n(1).mp4", "fisier_nou_1_.mp4"},
        {"a   b", "a_b"},
        {"plain", "plain"},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(StringUtils::NormalizeFileName(in), out) << in;
}

TEST(StringUtils, DetectsTheLineEndOfAText) {
    // In both mixed texts the line end that comes first is the answer; a text without one gives
    // "\n".
    EXPECT_EQ(StringUtils::DetectNewLine("a\r\nb\nc"), "\r\n");
    EXPECT_EQ(StringUtils::DetectNewLine("a\nb\rc"), "\n");
    EXPECT_EQ(StringUtils::DetectNewLine("a\rb"), "\r");
    EXPECT_EQ(StringUtils::DetectNewLine("ab"), "\n");
}

TEST(StringUtils, WrapsWordsIntoLinesOfAtMostTheWidth) {
    struct Case {
        const char* input;
        int width;
        std::vector<std::string> lines;
    };
    // With width 9, "one two" takes 7, but "three four" would need 10 and is split. A word longer
    // than the width stays whole on its own line, and empty input gives one empty line.
    const Case cases[] = {
        {"one two three four", 9, {"one two", "three", "four"}},
        {"one two three four", 100, {"one two three four"}},
        {"a verylongword b", 4, {"a", "verylongword", "b"}},
        {"first\nsecond third", 20, {"first", "second third"}},
        {"", 5, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtils::WordWrap(c.input, c.width, "\n"), c.lines) << c.input;
}

TEST(StringUtils, EncodesBase64OfUtf8Text) {
    // The two letters are the four UTF-8 bytes C4 83 C8 98, hence eight characters with two of
    // padding.
    EXPECT_EQ(StringUtils::Base64Encode("ăȘ"), "xIPImA==");
    EXPECT_EQ(StringUtils::Base64Decode("xIPImA=="), "ăȘ");
    EXPECT_THROW(StringUtils::Base64Decode("%%%"), FormatException);
}
