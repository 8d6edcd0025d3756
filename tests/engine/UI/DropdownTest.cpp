/*
 * Checks a dropdown from the outside: the scene is loaded from text, clicks go through the UI as a
 * user's would, and the results are read from the caption, the value and the list of reported
 * changes. The fixture gathers those reports, so a test can tell a change that notifies from one
 * that stays silent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/UI/Dropdown.h"
#include "engine/UI/Text.h"
#include "tests/engine/UI/UiFixture.h"

using namespace engine;

namespace {

// A quality chooser 400 x 60 in the middle (y 510..570) with three options of 60 each.
const char* scene = R"({"objects": [
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Quality", "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [400, 60]}},
       {"type": "Image"},
       {"type": "Dropdown", "fields": {"captionText": "UI/Quality/Label", "options": ["Low", "Medium", "High"], "value": 1, "itemHeight": 60}}],
     "children": [
       {"name": "Label", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                        {"type": "Text", "fields": {"raycastTarget": false}}]}]}]}
]})";

class DropdownChoosing : public UiTest {
protected:
    DropdownChoosing() {
        tw.loadSceneText(scene);
        tw.step();
        // Attached after the scene has set its value of 1, so the list holds only changes made by
        // the test.
        chooser().onValueChanged.add([this](int v) { values.push_back(v); });
    }
    Dropdown& chooser() { return component<Dropdown>("UI/Quality"); }
    // Needs the item object to exist, so the test opens the list before it asks for a centre.
    Vector2 itemCentre(int i) {
        GameObject* item = chooser().itemObject(i);
        EXPECT_NE(item, nullptr);
        Rect r = item->getComponent<RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    std::vector<int> values;
};

}  // namespace

TEST_F(DropdownChoosing, ClickOpensTheListAndAClickOnAnOptionChoosesIt) {
    EXPECT_EQ(component<Text>("UI/Quality/Label").text, "Medium");
    click(centreOf("UI/Quality"));
    ASSERT_TRUE(chooser().isExpanded());
    // The list hangs below the chooser, one option under the other.
    Rect first = chooser().itemObject(0)->getComponent<RectTransform>()->screenRect();
    // The chooser spans y 510 to 570 and y grows upwards, so the first option takes 450 to 510 and
    // the third 330 to 390.
    expectRect(first, {760, 450, 400, 60}, "first option");
    click(itemCentre(2));
    EXPECT_FALSE(chooser().isExpanded());
    EXPECT_EQ(values, (std::vector<int>{2}));
    EXPECT_EQ(component<Text>("UI/Quality/Label").text, "High");
}

TEST_F(DropdownChoosing, ClickBesideTheListClosesItUnchanged) {
    click(centreOf("UI/Quality"));
    // This point lies outside both the chooser and its list; the click may close the list but must
    // not choose or report anything.
    click({100, 1000});
    EXPECT_FALSE(chooser().isExpanded());
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(chooser().value(), 1);
}

TEST_F(DropdownChoosing, OpensAboveWhenThereIsNoRoomBelow) {
    component<RectTransform>("UI/Quality").setAnchoredPosition({0, -500});  // y 10..70
    click(centreOf("UI/Quality"));
    ASSERT_TRUE(chooser().isExpanded());
    // Three options need 180 but only 10 are free below. The list keeps its order from top to
    // bottom, so the last option sits right on the chooser's upper edge at 70.
    expectRect(chooser().itemObject(2)->getComponent<RectTransform>()->screenRect(), {760, 70, 400, 60}, "last option");
}

TEST_F(DropdownChoosing, ValueStaysInTheListAndOnlyChangesAreReported) {
    chooser().setValue(1);
    // Only this call is reported: 1 was already the value, and 7 is held to the last index, 2. The
    // silent change to 0 then still fits the list of one option, so setOptions has nothing to
    // report.
    chooser().setValue(7);
    chooser().setValueWithoutNotify(0);
    chooser().setOptions({"Only"});
    EXPECT_EQ(values, (std::vector<int>{2}));
    EXPECT_EQ(chooser().value(), 0);
    chooser().clearOptions();
    EXPECT_EQ(chooser().captionShows(), "");
}

TEST_F(DropdownChoosing, ChooserThatIsNotInteractableStaysClosed) {
    chooser().setInteractable(false);
    click(centreOf("UI/Quality"));
    EXPECT_FALSE(chooser().isExpanded());
}
