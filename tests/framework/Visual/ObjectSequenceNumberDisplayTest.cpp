/*
 * Checks a number display made of digit sequences: what it shows, which numbers it refuses and
 * when it redraws. displayScene() writes a scene as JSON, Display loads it and runs the first
 * frame, and reading() turns the active objects back into text such as "--7". A number arrives
 * either through setNumber(), which draws at once, or through the currentNumber field, which is
 * drawn on the next step.
 */
#include "framework/Visual/ObjectSequenceNumberDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

using namespace OskUtils::Visual;
using engine::LogType;

namespace {
// "Display" with `positions` digit sequences "Display/P0".. of ten children each.
std::string displayScene(int positions, bool autoHideZero, int number, int startFrom = 0) {
    // The children and the paths that refer to them grow in the same order, so child 3 of P0 is
    // the object Display/P0/D3.
    std::string posObjects, posRefs;
    for (int p = 0; p < positions; ++p) {
        std::string name = "P" + std::to_string(p), kids, refs;
        for (int d = 0; d < 10; ++d) {
            kids += std::string(d ? "," : "") + R"({"name": "D)" + std::to_string(d) + R"("})";
            refs += std::string(d ? "," : "") + R"("Display/)" + name + "/D" + std::to_string(d) + R"(")";
        }
        posObjects += std::string(p ? "," : "") + R"({"name": ")" + name +
                      R"(", "components": [{"type": "ObjectSequence", "fields": {"children": [)" + refs +
                      R"(]}}], "children": [)" + kids + "]}";
        posRefs += std::string(p ? "," : "") + R"("Display/)" + name + R"(")";
    }
    return R"({"objects": [{"name": "Display", "components": [{"type": "ObjectSequenceNumberDisplay", "fields": {"numbers": [)" +
           posRefs + R"(], "AutoHideZero": )" + (autoHideZero ? "true" : "false") +
           R"(, "currentNumber": )" + std::to_string(number) + R"(, "spritesStartFrom": )" + std::to_string(startFrom) +
           R"(}}], "children": [)" + posObjects + "]}]}";
}

// What the display shows, most significant first: the digit of each visible position,
// '-' for a hidden one.
std::string reading(const ObjectSequenceNumberDisplay& d) {
    std::string out;
    for (auto& p : d.numbers) {
        if (!p->gameObject().activeSelf()) {
            out += '-';
            continue;
        }
        int visible = 0;
        for (auto& c : p->children) visible += c->activeSelf();
        // A shown position needs exactly one active child, so overlapping digits or a blank fail
        // here whatever CurrentChildIndex() returns.
        EXPECT_EQ(visible, 1);
        // Index and digit are the same just when spritesStartFrom is 0, so scenes with another
        // start cannot be read this way.
        out += char('0' + p->CurrentChildIndex());
    }
    return out;
}

struct Display {
    TestWorld t;
    ObjectSequenceNumberDisplay* d = nullptr;
    Display(int positions, bool autoHideZero, int number = 0, int startFrom = 0) {
        t.loadSceneText(displayScene(positions, autoHideZero, number, startFrom));
        d = t.find("Display")->getComponent<ObjectSequenceNumberDisplay>();
        // The first frame draws the scene's number, so the tests start from a drawn display.
        t.step();
    }
};
}  // namespace

TEST(ObjectSequenceNumberDisplay, ShowsNumbersOnItsPositions) {
    struct Case {
        bool autoHideZero;
        int number;
        std::string shown;
    };
    // With autoHideZero only leading zeros go: 40 gives "-40", 305 keeps its inner zero, and 0
    // keeps the last position so that something stays visible.
    const Case cases[] = {
        {true, 7, "--7"},   {true, 40, "-40"},  {true, 0, "--0"},  {true, 305, "305"},
        {true, 999, "999"}, {false, 7, "007"},  {false, 0, "000"}, {false, 40, "040"},
    };
    for (const Case& c : cases) {
        Display x(3, c.autoHideZero);
        x.d->setNumber(c.number);
        EXPECT_EQ(reading(*x.d), c.shown) << c.number << " autoHideZero " << c.autoHideZero;
        EXPECT_EQ(x.d->currentNumber, c.number);
        EXPECT_EQ(x.d->oldCurrentNumber, c.number);
        EXPECT_EQ(x.t.console.count(LogType::Warning), 0);
    }
}

TEST(ObjectSequenceNumberDisplay, RefusesNumbersItCannotShowAndKeepsTheOldOne) {
    struct Case {
        int number;
        std::string warning;
    };
    const Case cases[] = {
        {1234, "Cannot display 1234. Maximum amount of digits is: 3"},
        {-5, "Cannot display -5. Value must be positive."},
    };
    for (const Case& c : cases) {
        Display x(3, true);
        // An accepted number goes first, so a refusal has something to keep: after 1234, four
        // digits for three positions, the display still reads "-42".
        x.d->setNumber(42);
        x.d->setNumber(c.number);
        EXPECT_EQ(x.t.console.count(LogType::Warning, c.warning), 1) << c.number;
        EXPECT_EQ(reading(*x.d), "-42");
        EXPECT_EQ(x.d->currentNumber, 42);
    }
}

TEST(ObjectSequenceNumberDisplay, DrawsTheNumberOfTheSceneOnTheFirstFrame) {
    Display x(3, true, 86);
    EXPECT_EQ(reading(*x.d), "-86");
    EXPECT_FALSE(x.d->reDraw);
    // Zero is drawn too, although it equals the number "last drawn" before anything was.
    Display zero(2, true, 0);
    EXPECT_EQ(reading(*zero.d), "-0");
}

TEST(ObjectSequenceNumberDisplay, AFieldChangeIsDrawnOnTheNextFrame) {
    Display x(3, true, 5);
    x.d->currentNumber = 120;
    // Writing the field runs no code of the display, so the old digits stay until the next step
    // compares the field with what was drawn.
    EXPECT_EQ(reading(*x.d), "--5");
    x.t.step();
    EXPECT_EQ(reading(*x.d), "120");
    EXPECT_EQ(x.d->oldCurrentNumber, 120);
}

TEST(ObjectSequenceNumberDisplay, ChildZeroCanShowAnotherDigit) {
    // The child index is the digit minus spritesStartFrom: 35 selects child 2 for the 3 and child
    // 4 for the 5. The indexes are checked directly because reading() would give "24".
    Display x(2, true, 0, 1);  // child 0 is the digit 1
    x.d->setNumber(35);
    EXPECT_EQ(x.d->numbers[0]->CurrentChildIndex(), 2u);
    EXPECT_EQ(x.d->numbers[1]->CurrentChildIndex(), 4u);
}

TEST(ObjectSequenceNumberDisplay, AnUnchangedNumberIsNotDrawnAgain) {
    Display x(3, true, 7);
    // Hidden by hand: a redraw would bring the position back.
    x.d->numbers[2]->gameObject().setActive(false);
    // Neither setting the same number nor a further frame redraws, so the hidden position stays
    // hidden until reDraw forces it.
    x.d->setNumber(7);
    x.t.step();
    EXPECT_EQ(reading(*x.d), "---");
    x.d->reDraw = true;
    x.t.step();
    EXPECT_EQ(reading(*x.d), "--7");
}
