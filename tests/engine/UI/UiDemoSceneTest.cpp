/*
 * Loads the UiDemo scene, steps one frame and works its panel with clicks and typed text.
 * Callbacks on the widgets write into local variables, which are then compared with what the
 * interaction should have caused. The object paths, the caption and the slider's 0.6 are tied to
 * the scene's content, so a change to the scene can mean a change here.
 */
#include <gtest/gtest.h>

#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Dropdown.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/UiSystem.h"
#include "tests/engine/UI/UiFixture.h"

using namespace engine;

// The demo settings panel of the content folder, used as a child would.
class UiDemoScene : public UiTest {
protected:
    UiDemoScene() {
        tw.loadScene("UiDemo");
        tw.step();
    }
};

TEST_F(UiDemoScene, LoadsWithoutComplaintsAndShowsItsChoices) {
    EXPECT_EQ(tw.console.count(LogType::Error), 0);
    EXPECT_EQ(tw.console.count(LogType::Warning), 0);
    EXPECT_EQ(component<Text>("Settings/Panel/Quality/Caption").text, "Înaltă");
    EXPECT_FLOAT_EQ(component<Slider>("Settings/Panel/Voice").value(), 0.6f);
}

TEST_F(UiDemoScene, EveryWidgetAnswersThePointer) {
    int applied = 0;
    // -1 marks a callback that has not run, because 0 is the expected result both for the voice
    // and for the quality.
    float voice = -1;
    int quality = -1;
    std::string page;
    component<Button>("Settings/Panel/Apply").onClick.add([&] { ++applied; });
    component<Slider>("Settings/Panel/Voice").onValueChanged.add([&](float v) { voice = v; });
    component<Dropdown>("Settings/Panel/Quality").onValueChanged.add([&](int v) { quality = v; });
    component<InputField>("Settings/Panel/Page").onEndEdit.add([&](std::string t) { page = t; });

    // The slider's left end (its slide area is inset by 20 of 480).
    Rect voiceRect = component<RectTransform>("Settings/Panel/Voice").screenRect();
    click({voiceRect.x + 20, voiceRect.y + voiceRect.height / 2});
    EXPECT_NEAR(voice, 0, 1e-4);

    click(centreOf("Settings/Panel/Quality"));
    auto& chooser = component<Dropdown>("Settings/Panel/Quality");
    // The list has to be open before itemObject(0) is used, so a failure here ends the test.
    ASSERT_TRUE(chooser.isExpanded());
    Rect first = chooser.itemObject(0)->getComponent<RectTransform>()->screenRect();
    click({first.x + first.width / 2, first.y + first.height / 2});
    EXPECT_EQ(quality, 0);

    click(centreOf("Settings/Panel/Page"));
    tw.pressKey(KeyCode::Backspace);
    InputEvent typed;
    typed.kind = InputEvent::Kind::Text;
    typed.text = "12";
    tw.input.push(typed);
    tw.step();
    // One click does two jobs: it leaves the text field, which ends the edit and reports "12", and
    // it presses the button.
    click(centreOf("Settings/Panel/Apply"));
    EXPECT_EQ(page, "12");
    EXPECT_EQ(applied, 1);
}

TEST_F(UiDemoScene, LockedPanelTakesThePointerButDoesNothing) {
    int applied = 0;
    component<Button>("Settings/Panel/Apply").onClick.add([&] { ++applied; });
    component<CanvasGroup>("Settings").setInteractable(false);
    click(centreOf("Settings/Panel/Apply"));
    EXPECT_EQ(applied, 0);
    // Being locked doesn't make the panel transparent to the pointer.
    EXPECT_TRUE(UiSystem::isPointerOverUi());
}
