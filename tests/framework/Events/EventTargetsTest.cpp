/*
 * Checks what a handler is given by each kind of event component, and that picking follows the
 * picture of a letterboxed camera. The first test taps a fresh piece for each component type and
 * compares the target received with the renderer, sequence, number display or object expected. The
 * second sets a 4:3 screen and taps where an object is drawn, then where it would be drawn if the
 * picture filled the height.
 */
#include <gtest/gtest.h>

#include "framework/Common/OSKCam.h"
#include "framework/Events/NumberDisplayMouseEvent.h"
#include "framework/Events/SequenceMouseEvent.h"
#include "framework/Events/SpriteMouseEvent.h"
#include "tests/framework/Events/PointerFixture.h"

using namespace engine;
using namespace OskUtils::Events;

namespace {

class Targets : public PointerTest {
protected:
    // Puts the event component E on a fresh piece that has `target`, taps it, and tells
    // whether the handler got that target.
    template <class E, class T>
    bool handlerGets(GameObject& go, T& target) {
        // Stays null when the tap reaches no handler, so a missed pick fails like a wrong target.
        T* got = nullptr;
        go.addComponent<E>().MouseEvent.add([&got](T* to, MouseEventType) { got = to; });
        tw.step();
        tw.tap(screenOf({0, 0}));
        // The next piece is placed at the same spot, so this one must leave the pick.
        go.setActive(false);
        return got == &target;
    }
    // Made without the fixture's event component, so that E is the only one on the piece. The
    // layer number rises with each call.
    GameObject& piece() { return place({.name = "P", .layer = "Layer" + std::to_string(++n), .events = false}); }
    int n = 0;
};

}  // namespace

TEST_F(Targets, EachEventComponentHandsItsHandlersItsOwnKindOfTarget) {
    GameObject& a = piece();
    EXPECT_TRUE(handlerGets<SpriteMouseEvent>(a, *a.getComponent<SpriteRenderer>()));
    GameObject& b = piece();
    EXPECT_TRUE(handlerGets<SequenceMouseEvent>(b, b.addComponent<OskUtils::Visual::ObjectSequence>()));
    GameObject& c = piece();
    EXPECT_TRUE(handlerGets<NumberDisplayMouseEvent>(c, c.addComponent<OskUtils::Visual::ObjectSequenceNumberDisplay>()));
    GameObject& d = piece();
    EXPECT_TRUE(handlerGets<MouseEventSystem>(d, d));
}

TEST(ScenePointer, PicksThroughTheLetterboxedPictureOfTheCameraComponent) {
    Screen::setFixedSize(1024, 768);  // bars at top and bottom: the picture is 1024 x 576
    {
        TestWorld tw;
        GameObject& cam = tw.world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>();
        cam.addComponent<OskUtils::Common::OSKCam>();

        GameObject& go = tw.world.createObject("Right");
        go.transform().setPosition({5, 0, 0});
        go.addComponent<BoxCollider2D>();
        int clicks = 0;
        // Adds 1 for a CLICK and 0 for the DOWN and UP of the same tap.
        go.addComponent<MouseEventSystem>().MouseEvent.add([&](GameObject*, MouseEventType t) { clicks += t == MouseEventType::CLICK; });
        tw.step();

        // The picture is 576 pixels high for 10.8 units, about 53.3 pixels a unit, so x = 5 lies
        // at pixel 778.7.
        const float pixelsPerUnit = 576 / 10.8f;
        tw.tap({512 + 5 * pixelsPerUnit, 384});
        EXPECT_EQ(clicks, 1);
        // Pixel 867.6 is x = 6.67 in the letterboxed picture, beside the object, so the count
        // stays at 1.
        tw.tap({512 + 5 * (768 / 10.8f), 384});  // where x = 5 would be without the bars
        EXPECT_EQ(clicks, 1);
    }
    // The screen size is static and outlasts the test, so it is put back once the world is gone.
    Screen::setFixedSize(1920, 1080);
}
