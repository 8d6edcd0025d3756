/*
 * Runs a chooser of text options through its two buttons, its option list and its index, and
 * checks the shown text, which buttons are usable and which changes are announced. The buttons and
 * the text have to be assigned before SetOptions and the first step.
 */
#include "framework/Interface/UI/TextOptionsUI.h"

#include <gtest/gtest.h>

#include "framework/Common/Exceptions.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface::UI;

TEST(TextOptionsUI, StepsThroughItsOptionsAndStillAnnouncesAtTheEnds) {
    TestWorld t;
    engine::GameObject& go = t.world.createObject("Chooser");
    auto& left = t.world.createObject("Left", &go.transform()).addComponent<engine::Button>();
    auto& right = t.world.createObject("Right", &go.transform()).addComponent<engine::Button>();
    auto& text = t.world.createObject("Text", &go.transform()).addComponent<engine::Text>();
    auto& chooser = go.addComponent<TextOptionsUI>();
    chooser.LeftButton = &left;
    chooser.RightButton = &right;
    chooser.TextElement = &text;
    chooser.SetOptions({"Scăzută", "Medie", "Înaltă"});
    t.step();
    std::vector<int> seen;
    chooser.OnOptionChanged.add([&](int i, const std::string&) { seen.push_back(i); });
    EXPECT_FALSE(left.interactable());
    right.press();
    right.press();
    EXPECT_FALSE(right.interactable()) << "shown as unusable on the last option";
    // Invokes the click event directly, past the disabled button. The index stays at 2 and is
    // announced again, which gives the second 2 in the list.
    right.onClick.invoke();  // a click that still gets through
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(text.text, "Înaltă");
    EXPECT_FALSE(right.interactable());
    chooser.SetOptionWithoutEvent("Medie");
    EXPECT_EQ(chooser.CurrentOptionIndex(), 1);
    // Still the three entries from the clicks, since this way of choosing moves the index without
    // announcing it.
    EXPECT_EQ(seen.size(), 3u);
    try {
        chooser.CurrentOptionIndex(3);
        FAIL();
    } catch (const OskUtils::Common::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Invalid option index, must be between 0 and 3");
    }
    EXPECT_THROW(chooser.SetOptionWithoutEvent("Nu"), OskUtils::Common::ArgumentException);
}
