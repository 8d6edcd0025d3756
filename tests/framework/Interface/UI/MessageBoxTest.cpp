/*
 * Builds a message box with its three buttons and text field by hand, then drives it through
 * simulated time and button presses. Each test calls Activate, steps the world, and reads the
 * text, the active flags of the objects and the answers that reach the MessageBoxButtonPressed
 * handlers. Handlers have to be added after Activate, because Activate drops those added earlier.
 */
#include "framework/Interface/UI/MessageBox.h"

#include <gtest/gtest.h>

#include "engine/UI/Canvas.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface::UI;

namespace {
struct Box {
    TestWorld& t;
    MessageBox* box;
    engine::Text* text;
    engine::Button *yes, *no, *ok;
    explicit Box(TestWorld& tw) : t(tw) {
        engine::GameObject& root = t.world.createObject("MessageBox");
        root.addComponent<engine::Canvas>();
        auto button = [&](const char* name) { return &t.world.createObject(name, &root.transform()).addComponent<engine::Button>(); };
        yes = button("Yes");
        no = button("No");
        ok = button("Ok");
        text = &t.world.createObject("Text", &root.transform()).addComponent<engine::Text>();
        box = &root.addComponent<MessageBox>();
        box->yesButton = yes;
        box->noButton = no;
        box->okButton = ok;
        box->textField = text;
        // Switched off once everything is wired, so the box starts hidden and it is Activate that
        // has to show it.
        root.setActive(false);
    }
};
}  // namespace

TEST(MessageBox, TheCountdownShowsEverySecondAndAnswersNoAtZero) {
    TestWorld t;
    Box b(t);
    std::vector<MessageBoxButton> pressed;
    // Added before Activate and recording OK whatever the answer, so it would leave an extra entry
    // in the list if Activate kept it.
    b.box->MessageBoxButtonPressed.add([&](MessageBoxButton) { pressed.push_back(MessageBoxButton::OK); });
    b.box->Activate(MessageBoxType::YES_NO_TIMEOUT, "Revin in %T% secunde (%T%)", 15);
    b.box->MessageBoxButtonPressed.add([&](MessageBoxButton btn) { pressed.push_back(btn); });
    EXPECT_EQ(b.text->text, "Revin in 15 secunde (15)");
    EXPECT_TRUE(b.yes->gameObject().activeSelf());
    EXPECT_FALSE(b.ok->gameObject().activeSelf());
    t.stepSeconds(1.01);
    EXPECT_EQ(b.text->text, "Revin in 14 secunde (14)");
    // The steps add up to 14.51 seconds, so 14 whole seconds are gone and 15 - 14 = 1 is shown.
    // The next 0.6 takes the total to 15.11, past zero.
    t.stepSeconds(13.5);
    EXPECT_EQ(b.text->text, "Revin in 1 secunde (1)");
    EXPECT_TRUE(pressed.empty());
    t.stepSeconds(0.6);
    ASSERT_EQ(pressed.size(), 1u) << "only the handler added after Activate";
    EXPECT_EQ(pressed[0], MessageBoxButton::NO);
    EXPECT_FALSE(b.box->gameObject().activeSelf());
}

TEST(MessageBox, PressingYesStopsTheCountdownAndReportsOneFrameLater) {
    TestWorld t;
    Box b(t);
    b.box->Activate(MessageBoxType::YES_NO_TIMEOUT, "%T%", 15);
    std::vector<MessageBoxButton> pressed;
    b.box->MessageBoxButtonPressed.add([&](MessageBoxButton btn) { pressed.push_back(btn); });
    t.stepSeconds(5.01);
    EXPECT_EQ(b.text->text, "10");
    b.yes->press();
    EXPECT_TRUE(pressed.empty());
    t.step();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], MessageBoxButton::YES);
    // In all 17 seconds pass, more than the 15 of the countdown, so a timer still running would
    // have added a NO by now.
    t.stepSeconds(12);
    EXPECT_EQ(pressed.size(), 1u) << "the countdown is over";
}

TEST(MessageBox, CannotBeForceClosed) {
    TestWorld t;
    Box b(t);
    b.box->Activate(MessageBoxType::OK, "Gata", 0);
    b.box->closeMe();
    EXPECT_EQ(t.console.count(engine::LogType::Warning, "Messagebox cannot be force closed!"), 1);
    EXPECT_TRUE(b.box->gameObject().activeSelf());
    EXPECT_TRUE(b.ok->gameObject().activeSelf());
}
