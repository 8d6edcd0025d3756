/*
 * Checks how pointer input finds its target among overlapping canvases and which events, clicks,
 * selection and tints follow. Recorder components in the scene write what they hear into one
 * shared list, while the fixture counts the clicks of two buttons. Input is queued and takes
 * effect in a world step, so tests step between a press, a move and a release to give each its own
 * frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/UiSystem.h"
#include "tests/engine/UI/UiFixture.h"

using namespace engine;

namespace {

// Shared by all recorders, because the scene loader creates them and they hold no link to the
// fixture. It outlives a single test, so the fixture empties it before loading its scene.
std::vector<std::string> heard;

// Writes every pointer event it hears as "kind Object".
struct UiEventRecorder : Component, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
                         IPointerClickHandler {
    // The recorder has no fields to load, but the registry still asks for this function.
    static void reflect(Fields<UiEventRecorder>&) {}
    void note(const char* kind) { heard.push_back(std::string(kind) + " " + gameObject().name()); }
    void onPointerEnter(PointerEventData&) override { note("enter"); }
    void onPointerExit(PointerEventData&) override { note("exit"); }
    void onPointerDown(PointerEventData&) override { note("down"); }
    void onPointerUp(PointerEventData&) override { note("up"); }
    void onPointerClick(PointerEventData&) override { note("click"); }
};
// Lets the scene text create the recorder by its type name, as it does the built-in components.
REGISTER_COMPONENT(UiEventRecorder);

// Two overlapping canvases: "Back" (order 0) with a panel holding button A, and "Front"
// (order 5) with button B over the right half of A. A picture C without a raycast target
// lies over A's left half.
const char* scene = R"({"objects": [
  {"name": "Back", "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [800, 400]}}, {"type": "UiEventRecorder"}],
     "children": [
       {"name": "A", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 100]}},
                                    {"type": "Image"}, {"type": "Button"}, {"type": "UiEventRecorder"}]},
       {"name": "C", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100], "anchoredPosition": [-100, 0]}},
                                    {"type": "Image", "fields": {"raycastTarget": false}}]}]}]},
  {"name": "Front", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}], "children": [
    {"name": "B", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 100], "anchoredPosition": [100, 0]}},
                                 {"type": "Image"}, {"type": "Button"}, {"type": "UiEventRecorder"}]}]}
]})";

// Screen points: A's left half (only A), the overlap (A under B), the panel beside A,
// and nothing at all.
const Vector2 onA{860, 540}, onB{1060, 540}, onPanel{960, 640}, nowhere{100, 100};

class PointerEvents : public UiTest {
protected:
    PointerEvents() {
        heard.clear();
        tw.loadSceneText(scene);
        tw.step();
        component<Button>("Back/Panel/A").onClick.add([this] { ++clicksA; });
        component<Button>("Front/B").onClick.add([this] { ++clicksB; });
    }
    // Moves the pointer and runs a frame before asking, because the hit is worked out during the
    // step. That same frame also sends the enter and exit events, so the hover tests use this call
    // to drive them. Returns null when nothing is hit.
    GameObject* topAt(Vector2 at) {
        tw.mouseMove(at);
        tw.step();
        return UiSystem::uiObjectUnderPointer();
    }
    int clicksA = 0, clicksB = 0;
};

}  // namespace

TEST_F(PointerEvents, ButtonClicksOnDownAndUpOverIt) {
    click(onA);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(PointerEvents, DownOnTheButtonAndUpElsewhereDoesNotClick) {
    tw.mouseDown(onA);
    tw.step();
    tw.mouseMove(nowhere);
    tw.step();
    tw.mouseUp(nowhere);
    tw.step();
    EXPECT_EQ(clicksA, 0);
    // The pressed button still hears the release.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "up A"), 1);
}

TEST_F(PointerEvents, DownElsewhereAndUpOnTheButtonDoesNotClick) {
    tw.mouseDown(onPanel);
    tw.step();
    // The press landed on the panel, so this release over A has no press of A's to go with it and
    // makes no click.
    tw.mouseUp(onA);
    tw.step();
    EXPECT_EQ(clicksA, 0);
}

TEST_F(PointerEvents, ButtonThatIsNotInteractableDoesNotClick) {
    component<Button>("Back/Panel/A").setInteractable(false);
    click(onA);
    EXPECT_EQ(clicksA, 0);
    // A group above it locks it just the same.
    component<Button>("Back/Panel/A").setInteractable(true);
    // The button's own flag is on again by now, so the group alone must stop the second click. The
    // last check shows that isInteractable also takes the groups above into account.
    object("Back/Panel").addComponent<CanvasGroup>().setInteractable(false);
    click(onA);
    EXPECT_EQ(clicksA, 0);
    EXPECT_FALSE(component<Button>("Back/Panel/A").isInteractable());
}

TEST_F(PointerEvents, TouchTapClicksLikeTheMouse) {
    tw.tap(onA);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(PointerEvents, HigherSortingOrderTakesTheHit) {
    // At x 1060 the point is inside both A (760 to 1160) and B (960 to 1160), so the canvas order
    // of 5 against 0 decides.
    EXPECT_EQ(topAt(onB), &object("Front/B"));
    click(onB);
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
    // Swapped orders swap the winner.
    component<Canvas>("Back").sortingOrder = 9;
    EXPECT_EQ(topAt(onB), &object("Back/Panel/A"));
}

TEST_F(PointerEvents, HiddenCanvasIsNotHit) {
    GameObject& back = object("Back");
    // Front goes first, so that B can't catch the point and A, beneath it, becomes the target.
    object("Front").setActive(false);
    EXPECT_EQ(topAt(onB), &object("Back/Panel/A"));
    back.setActive(false);
    EXPECT_EQ(topAt(onB), nullptr);
    EXPECT_FALSE(UiSystem::isPointerOverUi());
    // A disabled canvas hides as well.
    back.setActive(true);
    // Front is still inactive here, so Back is the only canvas that could be hit, and a null
    // result comes from the disabled component alone.
    component<Canvas>("Back").setEnabled(false);
    EXPECT_EQ(topAt(onA), nullptr);
    click(onA);
    EXPECT_EQ(clicksA, 0);
}

TEST_F(PointerEvents, GroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
    // The group sits on the canvas object, not on B itself, so its setting must reach the widgets
    // below it.
    object("Front").addComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(topAt(onB), &object("Back/Panel/A"));
}

// C covers x 760 to 960 and so includes the point at 860. It comes after A in the panel and would
// take the hit if it were a raycast target.
TEST_F(PointerEvents, GraphicThatIsNotARaycastTargetHidesNothing) {
    // C lies over A's left half.
    EXPECT_EQ(topAt(onA), &object("Back/Panel/A"));
}

TEST_F(PointerEvents, ReportsWhetherThePointerIsOverUi) {
    topAt(nowhere);
    EXPECT_FALSE(UiSystem::isPointerOverUi());
    topAt(onPanel);
    // The panel has no graphic: it holds widgets but catches nothing.
    EXPECT_FALSE(UiSystem::isPointerOverUi());
    topAt(onA);
    EXPECT_TRUE(UiSystem::isPointerOverUi());
    ASSERT_FALSE(UiSystem::current()->hitsUnderPointer().empty());
    // The list holds every target under the pointer and not just the top one: only A here, since C
    // doesn't count, and both B and A over the overlap.
    EXPECT_EQ(UiSystem::current()->hitsUnderPointer().size(), 1u);
    topAt(onB);
    EXPECT_EQ(UiSystem::current()->hitsUnderPointer().size(), 2u);
}

TEST_F(PointerEvents, EnterAndExitFollowThePointerThroughTheHierarchy) {
    topAt(onA);
    // The enter event climbs from the hit object to its parents, so the panel hears it although it
    // has no graphic and can't be hit itself. B belongs to another canvas, so moving there leaves
    // A and the panel too, child first.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter A", "enter Panel"}));
    heard.clear();
    topAt(onB);
    EXPECT_EQ(heard, (std::vector<std::string>{"exit A", "exit Panel", "enter B"}));
    heard.clear();
    topAt(onB);
    EXPECT_TRUE(heard.empty()) << "staying over B says nothing";
    topAt(nowhere);
    EXPECT_EQ(heard, (std::vector<std::string>{"exit B"}));
}

TEST_F(PointerEvents, LeavingTheWindowExits) {
    topAt(onA);
    heard.clear();
    InputEvent leave;
    // The event carries no position; the kind alone must end the hover, just as moving to an empty
    // spot would.
    leave.kind = InputEvent::Kind::MouseLeave;
    tw.input.push(leave);
    tw.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"exit A", "exit Panel"}));
}

TEST_F(PointerEvents, LiftedFingerExits) {
    tw.touchDown(onA);
    tw.step();
    // A finger has no hover before it touches, so enter and down arrive in the same frame, enter
    // first. On lifting, the click comes before the exits, while the finger still counts as being
    // over A.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter A", "enter Panel", "down A"}));
    heard.clear();
    tw.touchUp(onA);
    tw.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"up A", "click A", "exit A", "exit Panel"}));
}

TEST_F(PointerEvents, DestroyedElementUnderThePointerIsForgottenQuietly) {
    topAt(onB);
    heard.clear();
    // The pointer stays where it was, so what is heard next comes from B's removal alone. No exit
    // may be sent to the destroyed object.
    tw.world.destroy(object("Front/B"));
    tw.step();
    topAt(onB);
    // B is gone without an exit; the pointer is over A now.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter A", "enter Panel"}));
}

TEST_F(PointerEvents, PressSelectsTheWidgetAndPressingNothingClearsTheSelection) {
    click(onA);
    EXPECT_EQ(UiSystem::currentSelectedObject(), &object("Back/Panel/A"));
    // The empty point has no widget to select, yet the press still counts and clears the old
    // selection.
    click(nowhere);
    EXPECT_EQ(UiSystem::currentSelectedObject(), nullptr);
}

TEST_F(PointerEvents, ButtonStateTintsItsPicture) {
    auto& img = component<Image>("Front/B");
    auto& button = component<Button>("Front/B");
    topAt(onB);
    EXPECT_EQ(img.stateTint(), button.colors.highlightedColor);
    tw.mouseDown(onB);
    tw.step();
    EXPECT_EQ(img.stateTint(), button.colors.pressedColor);
    button.setInteractable(false);
    // Checked without a step in between and with the mouse still down: the disabled tint applies
    // at once and wins over the pressed one.
    EXPECT_EQ(img.stateTint(), button.colors.disabledColor);
}

TEST_F(PointerEvents, FailingClickHandlerIsOneExceptionLineAndTheFrameGoesOn) {
    // The throwing handler is added after the fixture's counter on the same event. The exception
    // must be caught, logged once and kept from stopping the other click handlers on the object.
    component<Button>("Front/B").onClick.add([] { throw std::runtime_error("boom"); });
    click(onB);
    EXPECT_EQ(tw.console.count(LogType::Exception, "boom"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "click B"), 1) << "the other handler on B still hears it";
}

TEST_F(PointerEvents, ButtonThatDestroysItselfOnClickLeavesNoDanglingPress) {
    // B is destroyed from inside its own click, while that event is still being handled. The
    // second click at the same point must reach A, with no press left over from the destroyed
    // button.
    component<Button>("Front/B").onClick.add([this] { tw.world.destroy(object("Front/B")); });
    click(onB);
    EXPECT_EQ(clicksB, 1);
    click(onB);
    EXPECT_EQ(clicksA, 1) << "A is uncovered now";
}
