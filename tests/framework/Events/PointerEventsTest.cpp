/*
 * Moves a mouse or finger over two pieces, A on the left and B on the right, and checks the events
 * each hears in each frame. Input is queued first; the next step lets the processor pick the piece
 * under the pointer, send it button events and, with hover on, compare it with the piece
 * remembered from before to choose between ENTER, OVER and EXIT. Later tests take away parts of
 * that path: the capture switch, the platform, the filter, the remembered object, the collider,
 * the scene and the camera.
 */
#include <gtest/gtest.h>

#include "engine/Platform/Application.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/SceneManager.h"
#include "framework/Events/SpriteMouseEvent.h"
#include "tests/framework/Events/PointerFixture.h"

using namespace engine;
using namespace OskUtils::Events;

namespace {

// Pixels (660, 540), (1260, 540) and (960, 940). A covers x from -4 to -2 and B from 2 to 4, so
// the third point hits neither.
const Vector2 overA = screenOf({-3, 0});
const Vector2 overB = screenOf({3, 0});
const Vector2 overNothing = screenOf({0, 4});

class PointerEvents : public PointerTest {
protected:
    PointerEvents() {
        a = &place({.name = "A", .at = {-3, 0, 0}});
        b = &place({.name = "B", .at = {3, 0, 0}});
        tw.step();
    }
    GameObject* a;
    GameObject* b;
};

// Frames of touch input over A and what A hears in each, with hold and hover on or off.
struct HoldCase {
    bool hover;
    // What is heard in four steps in a row; the test reads them by index, so each case must give
    // all four.
    std::vector<Heard> frames;  // down, held, held, up
};

class HoldOverAnObject : public PointerEvents, public testing::WithParamInterface<HoldCase> {};

}  // namespace

// The finger and the desktop mouse go the same way.
class PressAndRelease : public PointerEvents, public testing::WithParamInterface<bool> {
protected:
    void down(Vector2 at) { GetParam() ? tw.touchDown(at) : tw.mouseDown(at); }
    void move(Vector2 at) { GetParam() ? tw.touchMove(at) : tw.mouseMove(at); }
    void up(Vector2 at) { GetParam() ? tw.touchUp(at) : tw.mouseUp(at); }
};

TEST_P(PressAndRelease, OverOneObjectAndAnotherSendsDownToTheFirstAndClickToTheSecond) {
    down(overA);
    EXPECT_EQ(frame(), (Heard{"A:DOWN"}));
    move(overB);
    // Silent because hover is off by default: moving onto B with the button held gives neither
    // PRESSED nor ENTER.
    EXPECT_EQ(frame(), Heard{});
    up(overB);
    // The release goes by what lies under it and not by where the press began: B gets a CLICK
    // without a DOWN, and A never hears an UP.
    EXPECT_EQ(frame(), (Heard{"B:UP", "B:CLICK"}));
}

INSTANTIATE_TEST_SUITE_P(Pointers, PressAndRelease, testing::Bool(), [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

TEST_P(HoldOverAnObject, SendsPressedOnlyAfterTheFrameOfThePressAndOnlyWithHoverOn) {
    // One switch governs both the hover events and PRESSED.
    processor().captureMouseMouveEvents = GetParam().hover;
    tw.touchDown(overA);
    EXPECT_EQ(frame(), GetParam().frames[0]);
    EXPECT_EQ(frame(), GetParam().frames[1]);
    EXPECT_EQ(frame(), GetParam().frames[2]);
    tw.touchUp(overA);
    EXPECT_EQ(frame(), GetParam().frames[3]);
}

// With hover on, the button event comes before the hover event of the same frame, and the frames
// of the press and of the release carry no PRESSED.
INSTANTIATE_TEST_SUITE_P(
    Switch, HoldOverAnObject,
    testing::Values(HoldCase{true, {{"A:DOWN", "A:ENTER"}, {"A:PRESSED", "A:OVER"}, {"A:PRESSED", "A:OVER"}, {"A:UP", "A:CLICK", "A:OVER"}}},
                    HoldCase{false, {{"A:DOWN"}, {}, {}, {"A:UP", "A:CLICK"}}}));

TEST_F(PointerEvents, HoverFollowsTheMouseWithEnterOverAndExit) {
    processor().captureMouseMouveEvents = true;
    auto* eventsOfA = a->getComponent<MouseEventSystem>();

    tw.mouseMove(overNothing);
    EXPECT_EQ(frame(), Heard{});
    tw.mouseMove(overA);
    EXPECT_EQ(frame(), (Heard{"A:ENTER"}));
    EXPECT_TRUE(eventsOfA->entered());
    // A pointer at rest still reports OVER in each further frame; ENTER comes only on arrival.
    EXPECT_EQ(frame(), (Heard{"A:OVER"}));
    tw.mouseMove(overB);
    // The piece left behind hears EXIT before the new one hears ENTER.
    EXPECT_EQ(frame(), (Heard{"A:EXIT", "B:ENTER"}));
    EXPECT_FALSE(eventsOfA->entered());
    tw.mouseMove(overNothing);
    EXPECT_EQ(frame(), (Heard{"B:EXIT"}));
    EXPECT_EQ(processor().lastHit(), nullptr);
    EXPECT_EQ(frame(), Heard{});
}

TEST_F(PointerEvents, ALiftedFingerLeavesItsObjectEnteredUntilTheNextTouch) {
    processor().captureMouseMouveEvents = true;
    tw.touchDown(overA);
    frame();
    tw.touchUp(overA);
    EXPECT_EQ(frame(), (Heard{"A:UP", "A:CLICK", "A:OVER"}));
    // With the finger gone there is no position to pick from, so nothing is compared and A stays
    // the remembered piece. The next touch, even on empty space, brings the late EXIT.
    EXPECT_EQ(frame(), Heard{});
    EXPECT_TRUE(a->getComponent<MouseEventSystem>()->entered());

    tw.touchDown(overNothing);
    EXPECT_EQ(frame(), (Heard{"A:EXIT"}));
}

TEST_F(PointerEvents, TheSwitchOffSuppressesEveryEventIncludingExit) {
    processor().captureMouseMouveEvents = true;
    tw.mouseMove(overA);
    EXPECT_EQ(frame(), (Heard{"A:ENTER"}));

    processor().setCaptureEvents(false);
    EXPECT_TRUE(tw.console.contains("Setting captureEvents to: False"));
    tw.mouseMove(overB);
    EXPECT_EQ(frame(), Heard{});
    tw.tap(overB);
    // Bypasses picking and calls the component directly, to show that the switch is obeyed there
    // too.
    a->getComponent<MouseEventSystem>()->dispatchMouse(MouseEventType::CLICK);
    EXPECT_TRUE(heard.empty());

    processor().setCaptureEvents(true);
    EXPECT_TRUE(tw.console.contains("Setting captureEvents to: True"));
    tw.mouseMove(overNothing);
    // A was still remembered while events were off, so it gets its EXIT now. B was passed over in
    // that time and hears nothing.
    EXPECT_EQ(frame(), (Heard{"A:EXIT"}));
}

TEST_F(PointerEvents, OnAPhoneTheMouseAloneProducesNothing) {
    processor().captureMouseMouveEvents = true;
    Application::setPlatform(RuntimePlatform::Android);
    tw.mouseMove(overA);
    EXPECT_EQ(frame(), Heard{});
    tw.mouseDown(overA);
    // On this platform the mouse button is ignored as well as its movement; the touch below shows
    // that events do still work.
    EXPECT_EQ(frame(), Heard{});
    tw.mouseUp(overA);
    EXPECT_EQ(frame(), Heard{});
    tw.touchDown(overB);
    EXPECT_EQ(frame(), (Heard{"B:DOWN", "B:ENTER"}));
    // The platform is static and would carry over into later tests. A failed EXPECT doesn't end
    // the test, so this line is still reached.
    Application::setPlatform(RuntimePlatform::LinuxPlayer);
}

TEST_F(PointerEvents, ADisabledEventComponentHearsNothing) {
    a->getComponent<MouseEventSystem>()->setEnabled(false);
    tw.tap(overA);
    // Being disabled blocks a direct dispatch too, not just events that come through picking.
    a->getComponent<MouseEventSystem>()->dispatchMouse(MouseEventType::CLICK);
    EXPECT_TRUE(heard.empty());
}

TEST_F(PointerEvents, TheFilterVetoesSingleComponentsOfAnObject) {
    auto& sprites = a->addComponent<SpriteMouseEvent>();
    SpriteRenderer* seen = nullptr;
    sprites.MouseEvent.add([&](SpriteRenderer* target, MouseEventType type) {
        seen = target;
        heard.push_back("A(sprite):" + mouseEventTypeName(type));
    });
    auto* plain = a->getComponent<MouseEventSystem>();
    // The filter is asked per component and not per object; returning false silences that
    // component alone.
    processor().setMouseEventFilter([plain](Component* target) { return target != plain; });
    EXPECT_EQ(tw.console.count(LogType::Warning, "Adding mouse event filter, make sure to un-set this when done!"), 1);

    tw.tap(overA);
    EXPECT_EQ(heard, (Heard{"A(sprite):DOWN", "A(sprite):UP", "A(sprite):CLICK"}));
    EXPECT_EQ(seen, a->getComponent<SpriteRenderer>());

    processor().setMouseEventFilter(nullptr);
    // Still 1: taking the filter away with nullptr doesn't warn.
    EXPECT_EQ(tw.console.count(LogType::Warning, "Adding mouse event filter"), 1);
    heard.clear();
    tw.touchDown(overA);
    // With the filter gone both components hear the press, in the order they were added.
    EXPECT_EQ(frame(), (Heard{"A:DOWN", "A(sprite):DOWN"}));
}

TEST_F(PointerEvents, TheRememberedObjectDestroyedUnderThePointerGetsNoExit) {
    processor().captureMouseMouveEvents = true;
    tw.mouseMove(overA);
    EXPECT_EQ(frame(), (Heard{"A:ENTER"}));
    tw.world.destroy(*a);
    // destroy only marks the object, so A is still picked during this step.
    EXPECT_EQ(frame(), (Heard{"A:OVER"}));  // destroyed at the end of that frame

    tw.mouseMove(overNothing);
    EXPECT_EQ(frame(), Heard{});
    // The processor lets go of the destroyed object instead of sending EXIT to it, and the pointer
    // can enter B afterwards as usual.
    EXPECT_EQ(processor().lastHit(), nullptr);
    tw.mouseMove(overB);
    EXPECT_EQ(frame(), (Heard{"B:ENTER"}));
}

TEST_F(PointerEvents, ARememberedComponentThatCanNoLongerProcessIsDroppedWithoutExit) {
    processor().captureMouseMouveEvents = true;
    tw.mouseMove(overA);
    frame();
    // A still exists here, but a component that can't process isn't sent the EXIT it would
    // otherwise be due.
    a->getComponent<MouseEventSystem>()->setCanProces(false);
    tw.mouseMove(overB);
    EXPECT_EQ(frame(), (Heard{"B:ENTER"}));
}

TEST_F(PointerEvents, AHandlerThatDestroysItsObjectAtOnceEndsThatObjectsEvents) {
    a->getComponent<MouseEventSystem>()->MouseEvent.add([this](GameObject* target, MouseEventType type) {
        // place added the recording handler first, so UP is in the log before the object goes.
        // CLICK would follow in the same release, but there is no target left; a must not be used
        // after this.
        if (type == MouseEventType::UP) tw.world.destroyImmediate(*target);
    });
    tw.tap(overA);
    EXPECT_EQ(heard, (Heard{"A:DOWN", "A:UP"}));
}

TEST_F(PointerTest, AnEventComponentWithoutColliderWarnsAndIsNeverHit) {
    GameObject& go = tw.world.createObject("Loose");
    go.addComponent<SpriteRenderer>();
    listen(go.addComponent<MouseEventSystem>());
    // The check comes before any step, so the warning is given as the component is added. That is
    // why place adds the box before the event component.
    EXPECT_EQ(tw.console.count(LogType::Warning, "2D Collider not found(Loose)!"), 1);
    tw.step();
    tw.tap(screenOf({0, 0}));
    EXPECT_TRUE(heard.empty());
}

TEST_F(PointerTest, EachSceneGetsAFreshProcessorWithTheDefaults) {
    place(on("A", "Default", 0));
    MouseEventProccessor& first = processor();
    EXPECT_EQ(first.gameObject().name(), "MOUSE_EVENT_PROCCESSOR");
    // These three settings are moved off their defaults so that anything carried over into the
    // next scene would show. The filter would silence the button, for one.
    first.setCaptureEvents(false);
    first.captureMouseMouveEvents = true;
    first.setMouseEventFilter([](Component*) { return false; });
    auto firstId = first.instanceId();  // the new one may reuse the old one's memory

    Resources::setContentRoot(OSK_TEST_DIR "/framework/Events/content");
    tw.loadScene("Pieces");
    MouseEventProccessor* fresh = MouseEventProccessor::existingInstance();
    // The test stops here on null, as the lines below go through the pointer.
    ASSERT_NE(fresh, nullptr);  // made by the scene's event component
    EXPECT_NE(fresh->instanceId(), firstId);
    EXPECT_TRUE(fresh->captureEvents());
    EXPECT_FALSE(fresh->captureMouseMouveEvents);

    auto* button = tw.find("Button")->getComponent<MouseEventSystem>();
    EXPECT_TRUE(button->hasDoubleClick);
    listen(*button);
    tw.step();
    tw.tap(screenOf({0, 0}));
    // Double clicks are on for this button, but its first tap has no earlier click to pair with,
    // so it is a plain CLICK.
    EXPECT_EQ(heard, (Heard{"Button:DOWN", "Button:UP", "Button:CLICK"}));
}

TEST_F(PointerTest, WithoutAMainCameraNothingIsPickedAndTheLackIsReportedOnce) {
    place(on("A", "Default", 0));
    // A disabled camera counts as no main camera. Two taps mean several failed picks, yet the
    // error is logged just once.
    tw.world.findObjectOfType<Camera>()->setEnabled(false);
    tw.step();
    tw.tap(screenOf({0, 0}));
    tw.tap(screenOf({0, 0}));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(tw.console.count(LogType::Error, "no main camera"), 1);

    // Once the camera is back, picking works again with the same processor.
    tw.world.findObjectOfType<Camera>(true)->setEnabled(true);
    tw.tap(screenOf({0, 0}));
    EXPECT_EQ(heard, (Heard{"A:DOWN", "A:UP", "A:CLICK"}));
}

namespace {
struct TouchPhaseCase {
    TouchPhase phase;
    Heard heard;
};
class ATouchRecord : public PointerEvents, public testing::WithParamInterface<TouchPhaseCase> {};
}  // namespace

TEST_P(ATouchRecord, DrivesTheFirstButtonByItsPhase) {
    processor().captureMouseMouveEvents = true;
    Touch t;
    t.position = overA;
    t.phase = GetParam().phase;
    // Hands the processor a touch record directly, without queued input or a step, so the phase
    // alone decides the button event.
    processor().CheckPosition(Vector3(overA), &t);
    EXPECT_EQ(heard, GetParam().heard);
}

// Began acts as press, Moved and Stationary as hold, Ended and Canceled as release, so a cancelled
// touch clicks too. Each case starts with a processor that remembers nothing, hence ENTER and not
// OVER in all of them.
INSTANTIATE_TEST_SUITE_P(Phases, ATouchRecord,
                         testing::Values(TouchPhaseCase{TouchPhase::Began, {"A:DOWN", "A:ENTER"}},
                                         TouchPhaseCase{TouchPhase::Moved, {"A:PRESSED", "A:ENTER"}},
                                         TouchPhaseCase{TouchPhase::Stationary, {"A:PRESSED", "A:ENTER"}},
                                         TouchPhaseCase{TouchPhase::Ended, {"A:UP", "A:CLICK", "A:ENTER"}},
                                         TouchPhaseCase{TouchPhase::Canceled, {"A:UP", "A:CLICK", "A:ENTER"}}));
