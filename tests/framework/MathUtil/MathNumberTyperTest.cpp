/*
 * Follows typed digits through the keyboard into the typer, and compares its value, typing index,
 * visible digits and blinking caret. The index is the next position to fill, and the caret marks
 * it until all positions are full. Each test calls build() first, because the fixture starts
 * without a keyboard or typer.
 */
#include "framework/MathUtil/MathNumberTyper.h"

#include <gtest/gtest.h>

#include "tests/framework/MathUtil/KeyboardFixture.h"

using namespace OskUtils::MathUtil;
using engine::LogType;

namespace {
struct Typer : ::testing::Test, KeyboardFixture {};
}  // namespace

// The index runs from 0 to 3, and 3 means full, so the 4 has nowhere to go. Delete then steps back
// to index 2 and empties that position, leaving 1 and 2, read as 12.
TEST_F(Typer, FillsThreePositionsFromTheLeftAndIgnoresAFourthDigit) {
    build(3);
    EXPECT_EQ(caretAt(), 0) << "the caret starts under the first position";
    EXPECT_EQ(typer().Value(), 0);
    type(1);
    EXPECT_EQ(caretAt(), 1);
    type(2);
    type(3);
    EXPECT_EQ(typer().Value(), 123);
    EXPECT_EQ(caretAt(), -1) << "no caret once every position is filled";
    type(4);
    EXPECT_EQ(typer().Value(), 123);
    EXPECT_EQ(typer().currentTypingIndex, 3);
    del();
    EXPECT_EQ(shown(2), 10);
    EXPECT_EQ(typer().Value(), 12);
    EXPECT_EQ(caretAt(), 2);
}

TEST_F(Typer, DeleteWithNothingTypedKeepsTheFirstPositionEmpty) {
    build(2);
    del();
    EXPECT_EQ(typer().currentTypingIndex, 0);
    EXPECT_EQ(shown(0), 10);
    EXPECT_EQ(caretAt(), 0);
    // One digit and two deletes: the second delete finds index 0 and must not go below it.
    type(5);
    del();
    del();
    EXPECT_EQ(typer().currentTypingIndex, 0);
    EXPECT_EQ(shown(0), 10);
    EXPECT_EQ(typer().Value(), 0);
}

TEST_F(Typer, ReadsTheNumberFromTheFilledPositionsOnly) {
    build(2);
    type(7);
    EXPECT_EQ(typer().Value(), 7);
    type(0);
    EXPECT_EQ(typer().Value(), 70);
    // A second build replaces the typer, so the 7 and 0 typed before are gone.
    build(3);
    type(4);
    type(2);
    EXPECT_EQ(typer().Value(), 42) << "4, 2 and an empty place";
}

TEST_F(Typer, IgnoresEveryKeyWhileItCannotType) {
    build(2);
    type(3);
    // The 3 typed earlier has to survive, which shows that delete is blocked as well as new
    // digits.
    typer().canType = false;
    type(8);
    del();
    send("Eq");
    EXPECT_EQ(typer().Value(), 3);
    EXPECT_EQ(typer().currentTypingIndex, 1);
    EXPECT_EQ(caretAt(), 1);
}

TEST_F(Typer, ClearEmptiesEveryPositionAndPutsTheCaretFirst) {
    build(3);
    type(9);
    type(9);
    typer().Clear();
    EXPECT_EQ(typer().Value(), 0);
    EXPECT_EQ(typer().currentTypingIndex, 0);
    EXPECT_EQ(shown(0), 10);
    EXPECT_EQ(shown(1), 10);
    EXPECT_EQ(caretAt(), 0);
}

TEST_F(Typer, WarnsOfOperationKeysAndComplainsOfMismatchedCarets) {
    // Two digits with one caret raise the error, and the assigned Add key raises the warning.
    // Typing still works afterwards.
    build(2, true, 1);
    EXPECT_EQ(t.console.count(LogType::Warning,
                              "MathNumberTyper only supports numbers and delete, but the assigned keyboard has other keys, those will be ignored!"),
              1);
    EXPECT_EQ(t.console.count(LogType::Error, "The number of digits and blinkers must mach!"), 1);
    send("Add");
    EXPECT_EQ(typer().Value(), 0);
    type(1);
    EXPECT_EQ(caretAt(), -1) << "the second position has no caret";
    EXPECT_EQ(typer().Value(), 1);
}

TEST_F(Typer, WithoutBlinkersNoCaretEverBlinks) {
    // Both carets exist, so -1 below means that none blinks. The equal key is assigned here too,
    // and it alone brings no warning.
    build(2, false, 2, false);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
    type(1);
    EXPECT_EQ(caretAt(), -1);
}
