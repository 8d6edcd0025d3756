/*
 * Stacks pieces under one pointer position and checks which of them the tap goes to. A table of
 * cases sets the ranking: an event component first, then a renderer, the number in the sorting
 * layer's name, the order, the nearness to the camera and last the later creation. The tests after
 * it cover layer names without a usable number, inactive objects and user interface that covers a
 * piece. In each of them the fixture's log of heard events shows who won.
 */
#include <gtest/gtest.h>

#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "tests/framework/Events/PointerFixture.h"
#include "tests/support/CaseName.h"

using namespace engine;
using namespace OskUtils::Events;

namespace {

// One stack of pieces and the name of the one that must hear the whole tap.
struct PickCase {
    const char* title;
    std::vector<Piece> pieces;  // all under the pointer, made in this order
    std::string winner;                      // empty: nobody hears anything
};

// GoogleTest finds this overload by its name and prints the title for a failing case instead of
// the raw bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.title; }

class PickingOrder : public PointerTest, public testing::WithParamInterface<PickCase> {};

}  // namespace

TEST_P(PickingOrder, GivesTheTapToTheTopmostReactingObject) {
    // The drawing table lists the layers in the other order: only the numbers count.
    SortingLayer::setLayers({"Layer12", "Top3", "Layer2", "Layer1", "Layer0", "Default"});
    // Creation order matters, as it settles the last tie.
    for (const Piece& p : GetParam().pieces) place(p);
    tw.step();

    tw.tap(screenOf({0, 0}));

    Heard want;
    // With an empty winner, want stays empty and the test demands silence.
    if (!GetParam().winner.empty())
        for (const char* type : {"DOWN", "UP", "CLICK"}) want.push_back(GetParam().winner + ":" + type);
    EXPECT_EQ(heard, want);
}

// The layer number is compared before the order: B on layer 2 with order 0 beats A on layer 1 with
// order 10. Default counts as -1, so it loses to layer 0 even with order 100, and "L1a2" counts as
// 1. With the camera at z = -10, Near at z = -1 is 9 units away and Far at z = 1 is 11.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickingOrder,
    testing::Values(
        PickCase{"the higher layer number wins over a higher order",
                 {on("A", "Layer1", 10), on("B", "Layer2", 0)}, "B"},
        PickCase{"the higher layer number wins whatever the creation order",
                 {on("B", "Layer2", 0), on("A", "Layer1", 10)}, "B"},
        PickCase{"on one layer the higher order wins", {on("A", "Layer1", 5), on("B", "Layer1", 3)}, "A"},
        PickCase{"Default loses against layer 0", {on("A", "Default", 100), on("B", "Layer0", -5)}, "B"},
        PickCase{"the first run of digits is the number", {on("A", "Layer12", 0), on("B", "Top3", 50)}, "A"},
        PickCase{"digits after a letter don't count", {on("A", "L1a2", 0), on("B", "Layer2", 0)}, "B"},
        PickCase{"a collider without event component hides nothing",
                 {on("A", "Layer1", 0), {.name = "Cover", .layer = "Layer9", .order = 99, .events = false}}, "A"},
        PickCase{"a reacting object without renderer loses against one with",
                 {{.name = "A", .renderer = false}, on("B", "Default", -100)}, "B"},
        PickCase{"a reacting object without renderer still beats a bare collider",
                 {{.name = "Cover", .layer = "Layer9", .events = false}, {.name = "A", .renderer = false}}, "A"},
        PickCase{"a bare collider alone reaches nobody", {{.name = "Cover", .events = false}}, ""},
        PickCase{"of two tied objects the one nearer the camera wins",
                 {{.name = "Near", .layer = "Layer1", .at = {0, 0, -1}}, {.name = "Far", .layer = "Layer1", .at = {0, 0, 1}}},
                 "Near"},
        PickCase{"of two tied objects at one depth the later made wins", {on("First", "Layer1", 2), on("Second", "Layer1", 2)},
                 "Second"}),
    NameFrom<&PickCase::title>());

// Ranking A against B needs a number for "Background", and there is none. The error ends the whole
// pick, so B hears nothing either, although its own layer name is fine.
TEST_F(PointerTest, ALayerNameWithoutNumberEndsThePickWithAnError) {
    place(on("A", "Background", 0));
    place(on("B", "Layer1", 0));
    tw.step();
    tw.tap(screenOf({0, 0}));

    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(tw.console.count(LogType::Exception, "Wrong sortingLayerName format: Background"), 2);  // down, then up
}

TEST_F(PointerTest, ALayerNameWithoutNumberGoesUnnoticedWhileNothingIsComparedWithIt) {
    place(on("A", "Background", 0));
    // Cover has no event component, so it loses before layers are looked at and A's name is never
    // read for a number.
    place({.name = "Cover", .layer = "Layer1", .events = false});
    tw.step();
    tw.tap(screenOf({0, 0}));

    EXPECT_EQ(heard, (Heard{"A:DOWN", "A:UP", "A:CLICK"}));
    EXPECT_EQ(tw.console.count(LogType::Exception), 0);
}

TEST(SortingLayerNumber, ReadsTheFirstRunOfDigits) {
    struct Case {
        const char* name;
        int number;
    };
    // Only the first digits are read and leading zeros are dropped, so "Back 03 x" gives 3.
    // "Default" is the one name here that gets a number without having digits.
    for (Case c : {Case{"Default", -1}, Case{"Layer12", 12}, Case{"L1a2", 1}, Case{"7", 7}, Case{"Layer0", 0}, Case{"Back 03 x", 3}})
        EXPECT_EQ(MouseEventProccessor::sortingLayerNumber(c.name), c.number) << c.name;
    // The special name is case-sensitive, so "default" fails. A number too large for int throws
    // the same exception type as a name without digits.
    for (const char* bad : {"default", "Background", "", "Layer99999999999999"})
        EXPECT_THROW(MouseEventProccessor::sortingLayerNumber(bad), std::invalid_argument) << bad;
}

TEST_F(PointerTest, AnInactiveObjectIsNeverPicked) {
    place(on("Below", "Layer1", 0));
    // On layer 2 it would win if it were active.
    place(on("Above", "Layer2", 0)).setActive(false);
    tw.step();
    tw.tap(screenOf({0, 0}));
    EXPECT_EQ(heard, (Heard{"Below:DOWN", "Below:UP", "Below:CLICK"}));
}

TEST_F(PointerTest, TheUiInFrontOfAnObjectTakesThePointerFromIt) {
    place(on("A", "Layer1", 0));
    GameObject& canvas = tw.world.createObject("UI");
    canvas.addComponent<Canvas>();
    GameObject& panel = tw.world.createObject("Panel", &canvas.transform());
    auto& rt = panel.addComponent<RectTransform>();
    // With both anchors in one corner the size delta is the panel's full size, and with the pivot
    // there too it covers pixels 0 to 960 across.
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0, 0});
    rt.setSizeDelta({960, 1080});  // the left half of the screen
    panel.addComponent<Image>();
    tw.step();

    // A covers pixels 860 to 1060, so both taps are on it: this one at 910 is under the panel, the
    // next at 1010 is clear of it.
    tw.tap(screenOf({-0.5f, 0}));
    EXPECT_TRUE(heard.empty());
    tw.tap(screenOf({0.5f, 0}));
    EXPECT_EQ(heard, (Heard{"A:DOWN", "A:UP", "A:CLICK"}));

    processor().captureMouseMouveEvents = true;
    tw.mouseMove(screenOf({0.5f, 0}));
    EXPECT_EQ(frame(), (Heard{"A:ENTER"}));
    tw.mouseMove(screenOf({-0.5f, 0}));
    // Moving under the panel counts as leaving A, even though the pointer is still within its
    // collider.
    EXPECT_EQ(frame(), (Heard{"A:EXIT"}));
}
