/*
 * Checks a pair of whole numbers as text, in sums, in comparisons and as a vector. The raw text
 * form is the one that can be read back, while the bracketed form is only for writing.
 */
#include "framework/GameUtil/GridPoint.h"

#include <gtest/gtest.h>

#include <optional>

#include "framework/Common/Exceptions.h"

using OskUtils::GameUtil::GridPoint;

TEST(GridPoint, WritesItselfBracketedOrRaw) {
    EXPECT_EQ(GridPoint(2, 5).ToString(), "(2,5)");
    EXPECT_EQ(GridPoint(2, 5).ToString(false), "(2,5)");
    EXPECT_EQ(GridPoint(2, 5).ToString(true), "2,5");
    EXPECT_EQ(GridPoint(-1, -1).ToString(), "(-1,-1)");
}

TEST(GridPoint, ReadsBackItsRawText) {
    struct Case {
        const char* text;
        GridPoint point;
    };
    // Blanks around a number and a leading plus are accepted, though ToString does not write them.
    const Case cases[] = {{"2,5", {2, 5}}, {"0,0", {0, 0}}, {"-1,12", {-1, 12}}, {" 3 , 4 ", {3, 4}}, {"+7,-8", {7, -8}}};
    for (const Case& c : cases) EXPECT_EQ(GridPoint::parseRaw(c.text), c.point) << c.text;
    GridPoint p(9, -3);
    EXPECT_EQ(GridPoint::parseRaw(p.ToString(true)), p);
}

TEST(GridPoint, RefusesTextThatIsNotTwoNumbersAroundAComma) {
    // The bracketed form is refused although ToString writes it by default, and 99999999999 does
    // not fit a 32-bit int.
    for (const char* text : {"", "2", "2,", ",5", "a,b", "1,2,3", "2;5", "(2,5)", "2.5,1", "99999999999,1"}) {
        try {
            GridPoint::parseRaw(text);
            ADD_FAILURE() << "read '" << text << "'";
        } catch (const OskUtils::Common::ArgumentException& e) {
            // The message must quote the refused text, so empty input shows up as a pair of
            // quotes.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + text + "'"), std::string::npos) << e.what();
        }
    }
}

TEST(GridPoint, AddsAndSubtractsComponentByComponent) {
    EXPECT_EQ(GridPoint(1, 2) + GridPoint(3, -1), GridPoint(4, 1));
    EXPECT_EQ(GridPoint(1, 2) - GridPoint(3, -1), GridPoint(-2, 3));
    EXPECT_EQ(GridPoint::Zero(), GridPoint(0, 0));
}

TEST(GridPoint, ComparesByValueAndAbsentPointsOnlyEqualEachOther) {
    // An absent point equals another absent one, but not a present one, whichever side it stands
    // on.
    std::optional<GridPoint> none, alsoNone, here = GridPoint(1, 1);
    EXPECT_TRUE(none == alsoNone);
    EXPECT_FALSE(none != alsoNone);
    EXPECT_FALSE(none == here);
    EXPECT_TRUE(here != none);
    EXPECT_TRUE(here == GridPoint(1, 1));
    EXPECT_TRUE(GridPoint(1, 2) != GridPoint(2, 1));
    EXPECT_TRUE(GridPoint(1, 1).Equals(here));
    EXPECT_FALSE(GridPoint(1, 1).Equals(none));
    EXPECT_FALSE(GridPoint(1, 1).Equals(GridPoint(1, 0)));
}

TEST(GridPoint, BecomesAVectorOfRowAndColumn) {
    // The row goes to x and the column to y, so a point is not a screen position: a larger x means
    // further down the board.
    auto v = static_cast<engine::Vector2>(GridPoint(3, -2));
    EXPECT_EQ(v.x, 3.f);
    EXPECT_EQ(v.y, -2.f);
}
