/*
 * Drives a slider through simulated mouse and touch input and through its setters, and checks the
 * values it reports, its own value and the rectangles of its fill and handle. The fixture loads
 * the scene, steps one frame and then records what onValueChanged sends in a list. Pointer events
 * are followed by a step, so the slider sees them one frame at a time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/UI/Slider.h"
#include "engine/UI/UiSystem.h"
#include "tests/engine/UI/UiFixture.h"

using namespace engine;

namespace {

// A slider 400 x 40 in the screen's middle (x 760..1160) from 0 to 10. Its handle moves
// in a slide area inset by 10 on each side (x 770..1150, 380 wide).
const char* scene = R"({"objects": [
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Volume", "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [400, 40]}},
       {"type": "Image"},
       {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 5,
                                     "fillRect": "UI/Volume/Fill Area/Fill", "handleRect": "UI/Volume/Handle Slide Area/Handle"}}],
     "children": [
       {"name": "Fill Area", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]}}],
        "children": [{"name": "Fill", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [0, 0]}}, {"type": "Image"}]}]},
       {"name": "Handle Slide Area", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, 0]}}],
        "children": [{"name": "Handle", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [20, 0]}}, {"type": "Image"}]}]}]}]}
]})";

// Screen x for a fraction of the slide area: 0.25 gives 770 + 95 = 865. The value there is ten
// times the fraction, so 2.5.
float xAt(float normalized) { return 770 + 380 * normalized; }

class SliderDrag : public UiTest {
protected:
    SliderDrag() {
        tw.loadSceneText(scene);
        tw.step();
        // Added after the first frame, so that anything reported while the scene starts up would
        // not be in the list.
        slider().onValueChanged.add([this](float v) { values.push_back(v); });
    }
    Slider& slider() { return component<Slider>("UI/Volume"); }
    std::vector<float> values;
};

}  // namespace

TEST_F(SliderDrag, PressJumpsAndDraggingFollowsThePointer) {
    tw.mouseDown({xAt(0.25f), 540});
    tw.step();
    tw.mouseMove({xAt(0.75f), 545});
    tw.step();
    tw.mouseMove({2000, 540});  // past the end
    tw.step();
    tw.mouseMove({0, 700});     // past the start, off the slider
    tw.step();
    tw.mouseUp({0, 700});
    tw.step();
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[0], 2.5f, 1e-4);
    EXPECT_NEAR(values[1], 7.5f, 1e-4);
    EXPECT_FLOAT_EQ(values[2], 10);
    EXPECT_FLOAT_EQ(values[3], 0);
    EXPECT_FLOAT_EQ(slider().value(), 0);
}

TEST_F(SliderDrag, MovingThePointerAfterTheReleaseChangesNothing) {
    tw.mouseDown({xAt(0.25f), 540});
    tw.step();
    tw.mouseUp({xAt(0.25f), 540});
    tw.step();
    tw.mouseMove({xAt(0.9f), 540});
    tw.step();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(slider().value(), 2.5f, 1e-4);
}

TEST_F(SliderDrag, PressOnTheHandleKeepsItsGrip) {
    // The handle sits on 5, centred at 960; take it 5 pixels right of its centre.
    tw.mouseDown({965, 540});
    tw.step();
    EXPECT_TRUE(values.empty()) << "no jump";
    // One unit of value is 380 / 10 = 38 pixels. The grip's offset of 5 pixels is kept, so the
    // value becomes 6 and not the 6.13 that a jump to x = 1003 would give.
    tw.mouseMove({965 + 38, 540});
    tw.step();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 6, 1e-4);
}

TEST_F(SliderDrag, FillAndHandleShowTheValue) {
    slider().setValue(2.5f);
    // A quarter of 380 is 95, the fill's width; the 20 wide handle is centred on 865 and so starts
    // at 855. No frame is stepped after setValue().
    expectRect(component<RectTransform>("UI/Volume/Fill Area/Fill").screenRect(), {770, 520, 95, 40}, "fill");
    expectRect(component<RectTransform>("UI/Volume/Handle Slide Area/Handle").screenRect(), {855, 520, 20, 40}, "handle");
}

TEST_F(SliderDrag, DraggedSliderIsTheSelectedObject) {
    tw.mouseDown({xAt(0.5f), 540});
    tw.step();
    EXPECT_EQ(UiSystem::currentSelectedObject(), &object("UI/Volume"));
}

TEST_F(SliderDrag, SliderThatIsNotInteractableIgnoresThePointer) {
    slider().setInteractable(false);
    tw.mouseDown({xAt(0.25f), 540});
    tw.step();
    tw.mouseMove({xAt(0.75f), 540});
    tw.step();
    EXPECT_TRUE(values.empty());
    EXPECT_FLOAT_EQ(slider().value(), 5);
}

TEST_F(SliderDrag, ValuesAreClampedRoundedAndOnlyChangesAreReported) {
    slider().setValue(5);  // unchanged
    EXPECT_TRUE(values.empty());
    slider().setValue(42);
    // The value is already whole at 10, so switching this on reports nothing.
    slider().setWholeNumbers(true);
    slider().setValue(3.4f);
    // The silent 7 is missing from the list below, yet it is the value that the new maximum of 6
    // then cuts down and reports.
    slider().setValueWithoutNotify(7);
    // A narrower range pulls the value in and says so.
    slider().setMaxValue(6);
    EXPECT_EQ(values, (std::vector<float>{10, 3, 6}));
    EXPECT_FLOAT_EQ(slider().normalizedValue(), 1);
    // An empty range reads as 0 of the way.
    slider().setMinValue(6);
    // With both ends at 6 the plain formula would divide 0 by 0.
    EXPECT_FLOAT_EQ(slider().normalizedValue(), 0);
}

TEST_F(SliderDrag, FingerDragsLikeTheMouse) {
    tw.touchDown({xAt(0.1f), 540});
    tw.step();
    tw.touchMove({xAt(0.2f), 540});
    tw.step();
    tw.touchUp({xAt(0.2f), 540});
    tw.step();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 1, 1e-4);
    EXPECT_NEAR(values[1], 2, 1e-4);
}

TEST_F(SliderDrag, CopyOfTheSliderMovesItsOwnParts) {
    GameObject& copy = tw.world.instantiate(object("UI/Volume"), &object("UI").transform());
    auto& copied = *copy.getComponent<Slider>();
    // The copy is lifted by 200, so its fill is expected at y = 720 and can't be mistaken for the
    // original's at 520.
    copy.getComponent<RectTransform>()->setAnchoredPosition({0, 200});
    copied.setValue(10);
    EXPECT_FLOAT_EQ(slider().value(), 5) << "the original keeps its value";
    Rect fill = copied.fillRect->screenRect();
    expectRect(fill, {770, 720, 380, 40}, "the copy's own fill, full");
    // The copied fillRect has to point at the copy's own child; if it still pointed at the
    // original's, the copy would drive the wrong fill.
    EXPECT_TRUE(copied.fillRect->gameObject().transform().isChildOf(copy.transform()));
}
