/*
 * Covers three small buttons: the store button that opens a configured address, the interface
 * button that resets the cursor, and the clickable button that reports its position. Launches and
 * cursor resets go through replaceable static hooks, which the tests point at their own recorders.
 * The cursor test runs twice, once for a button in the world and once for a button with a UI
 * image.
 */
#include <gtest/gtest.h>

#include "engine/Platform/Cursor.h"
#include "engine/UI/Image.h"
#include "framework/Interface/Home/AddressOpener.h"
#include "framework/Interface/Home/InterfaceButton.h"
#include "framework/Interface/Home/InterfaceClickableButton.h"
#include "framework/Interface/Home/PlayStoreButton.h"
#include "tests/framework/Events/PointerFixture.h"

using namespace OskUtils::Interface;
using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;

namespace {
// Records what would have been handed to the browser.
struct RecordedLaunches {
    std::vector<std::string> launched;
    RecordedLaunches() {
        AddressOpener::launcher = [this](const std::string& program, const std::string& address) {
            launched.push_back(program + " " + address);
            return true;
        };
    }
};

engine::GameObject& storeButton(TestWorld& t) {
    engine::GameObject& go = t.world.createObject("store");
    go.addComponent<engine::BoxCollider2D>();
    go.addComponent<PlayStoreButton>();
    // One frame lets the button start and get its MouseEventSystem, which the callers dereference
    // without a check.
    t.step();
    return go;
}
}  // namespace

TEST(PlayStoreButton, OpensTheConfiguredStorePageOnAClickAndOnNothingElse) {
    // Declared before the world, so the recorder is still alive while the world is torn down.
    RecordedLaunches browser;
    TestWorld t;
    MouseEventSystem& events = *storeButton(t).getComponent<MouseEventSystem>();
    for (MouseEventType type : {MouseEventType::DOWN, MouseEventType::UP, MouseEventType::ENTER, MouseEventType::EXIT})
        events.dispatchMouse(type);
    EXPECT_TRUE(browser.launched.empty());
    events.dispatchMouse(MouseEventType::CLICK);
    EXPECT_EQ(browser.launched, std::vector<std::string>{"xdg-open http://127.0.0.1:8700/store/"});
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0);
}

TEST(PlayStoreButton, WithoutAStoreAddressInTheProductFileOpensNothingAndSaysWhichFieldIsMissing) {
    RecordedLaunches browser;
    // This content folder's product file has no storeBase, unlike the default test content used
    // above.
    TestWorld t{OSK_TEST_DIR "/framework/Interface/Home/content"};
    storeButton(t).getComponent<MouseEventSystem>()->dispatchMouse(MouseEventType::CLICK);
    EXPECT_TRUE(browser.launched.empty());
    EXPECT_EQ(t.console.count(engine::LogType::Error, "\"storeBase\""), 1);
}

namespace {
// One run of the cursor test: whether the button has a UI image, and how many resets are expected
// once the pointer has left.
struct CursorCase {
    bool hasImage;
    int resets;
};

class InterfaceButtonCursor : public PointerTest, public testing::WithParamInterface<CursorCase> {
protected:
    InterfaceButtonCursor() {
        engine::Cursor::setResetHandler([this] { ++resets; });
    }
    // The handler writes to this fixture's counter, so it must be removed before the fixture is
    // gone.
    ~InterfaceButtonCursor() override { engine::Cursor::setResetHandler({}); }
    int resets = 0;
};
}  // namespace

TEST_P(InterfaceButtonCursor, ResetsTheCursorWhenThePointerLeavesOnlyAWorldButton) {
    // Placed without a MouseEventSystem, so that the button's own start decides about the wiring.
    engine::GameObject& go = place({.name = "button", .events = false});
    // The image has to be there before the button starts, since its presence decides whether hover
    // events are requested.
    if (GetParam().hasImage) go.addComponent<engine::Image>();
    go.addComponent<InterfaceButton>();
    tw.step();
    EXPECT_EQ(processor().captureMouseMouveEvents, !GetParam().hasImage) << "hover events are what bring EXIT";
    // Hover on in both cases: a UI button must stay unwired even where the scene wants hover.
    processor().captureMouseMouveEvents = true;
    // Makes sure that the UI button can receive events too; without this its zero resets would
    // prove nothing.
    go.getOrAddComponent<MouseEventSystem>();
    tw.mouseMove(screenOf({0, 0}));
    tw.step(2);
    tw.mouseDown(screenOf({0, 0}));
    tw.step();
    tw.mouseUp(screenOf({0, 0}));
    tw.step();
    EXPECT_EQ(resets, 0) << "only leaving resets the cursor";
    // Four units up is off the button, so this move is what produces EXIT.
    tw.mouseMove(screenOf({0, 4}));
    tw.step();
    EXPECT_EQ(resets, GetParam().resets);
}

INSTANTIATE_TEST_SUITE_P(Buttons, InterfaceButtonCursor, testing::Values(CursorCase{false, 1}, CursorCase{true, 0}),
                         [](const auto& info) { return info.param.hasImage ? "WithUiImage" : "WithoutUiImage"; });

TEST(InterfaceClickableButton, ShowsItsWorldPositionAndIgnoresWrites) {
    TestWorld t;
    engine::GameObject& parent = t.world.createObject("Row");
    parent.transform().setPosition({2, 1, 0});
    engine::GameObject& go = t.world.createObject("button");
    go.transform().setParent(&parent.transform(), false);
    go.transform().setLocalPosition({0.5f, -1, 0});
    auto& button = go.addComponent<InterfaceClickableButton>();
    // Parent (2, 1) plus local (0.5, -1) gives (2.5, 0), so the world position is reported and not
    // the local one.
    EXPECT_EQ(button.Position(), (engine::Vector3{2.5f, 0, 0}));
    // The setter leaves the transform alone; the local position is checked as well, to show that
    // nothing moved underneath.
    button.Position({9, 9, 9});
    EXPECT_EQ(button.Position(), (engine::Vector3{2.5f, 0, 0}));
    EXPECT_EQ(go.transform().localPosition(), (engine::Vector3{0.5f, -1, 0}));
}
