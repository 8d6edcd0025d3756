/*
 * Follows a bird from its dead, kinematic start through Init into flight, and measures pushes as
 * changes in its upward speed. The fixture turns gravity off and adds a close button, so a press
 * can land either on empty space or on an excepted object. Tests call Init and step once before
 * they press, since the body turns dynamic only then. Speeds add up within a test, so later
 * expectations build on the earlier pushes.
 */
#include "framework/GameUtil/Characters/FlappyChar.h"

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Screen.h"
#include "framework/Games/GameCloseButton.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Characters;
using engine::RigidbodyType2D;

namespace {
// No gravity, so that only the pushes move the bird up: one push of 100 for one 0.02 s
// step gives 2 units a second.
struct Flappy : ::testing::Test {
    TestWorld t;
    engine::GameObject* bird = nullptr;
    FlappyChar* flappy = nullptr;
    engine::Rigidbody2D* body = nullptr;

    Flappy() {
        engine::Screen::setFixedSize(1920, 1080);
        auto roots = t.loadSceneText(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
            {"name": "Bird", "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}}, {"type": "CircleCollider2D"},
                                            {"type": "FlappyChar", "fields": {"forceToAdd": 100}}]},
            {"name": "Close", "position": [8, 4, 0], "components": [{"type": "BoxCollider2D"}, {"type": "GameCloseButton"}]}]})");
        bird = roots[1];
        flappy = bird->getComponent<FlappyChar>();
        body = bird->getComponent<engine::Rigidbody2D>();
        // The tests click on this button, so its exit is turned off first.
        roots[2]->getComponent<OskUtils::Interface::GameCloseButton>()->canExit = false;
        t.step();
    }
    static engine::Vector2 screenOf(float wx, float wy) { return {960 + 100 * wx, 540 + 100 * wy}; }
    float rise() const { return body->velocity().y; }
    // A press and release of the mouse at a place, with time for the physics to act.
    void click(engine::Vector2 at) {
        t.mouseDown(at);
        // Three frames of 1/60 s are 0.05 s, enough for at least two physics steps, so the push
        // has reached the velocity before it is read.
        t.step(3);
        t.mouseUp(at);
        t.step(3);
    }
};
}  // namespace

TEST_F(Flappy, StandsStillAsAKinematicBodyUntilItIsBroughtToLife) {
    EXPECT_TRUE(flappy->dead);
    EXPECT_EQ(flappy->body.get(), body);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
    // Half a second without a drift shows that the dead bird gets no forward speed.
    t.step(30);
    EXPECT_EQ(bird->transform().position().x, 0);
    flappy->Init();
    t.step();
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body->velocity().x, 4);
    t.stepSeconds(1);
    // The bird covers 0.08 in one physics step, so the tolerance allows for about one step more or
    // less.
    EXPECT_NEAR(bird->transform().position().x, 4, 0.15) << "four units in a second";
}

TEST_F(Flappy, AMousePressPushesItUpAndOneOnTheCloseButtonDoesNot) {
    flappy->Init();
    t.step();
    click(screenOf(-3, -3));
    EXPECT_NEAR(rise(), 2, 1e-3);
    click(screenOf(8, 4));
    EXPECT_NEAR(rise(), 2, 1e-3) << "the close button carries GameCloseButton";
    // With the list of excepted names empty, the same click at the same place does push, from 2 to
    // 4. So the list held it back before, not the position.
    flappy->hitExceptionScriptNames.clear();
    click(screenOf(8, 4));
    EXPECT_NEAR(rise(), 4, 1e-3);
}

TEST_F(Flappy, AFinishedTouchPushesTwiceAsHardAsAPress) {
    flappy->Init();
    t.step();
    t.touchDown(screenOf(-3, -3));
    t.step(3);
    float afterPress = rise();
    EXPECT_NEAR(afterPress, 2, 1e-3) << "the touch is also mouse button 0";
    t.touchUp(screenOf(-3, -3));
    t.step(3);
    // The press gave 2 and the release adds 4, which makes the 6 expected below.
    EXPECT_NEAR(rise() - afterPress, 4, 1e-3);
    t.touchDown(screenOf(8, 4));
    t.step(3);
    t.touchUp(screenOf(8, 4));
    t.step(3);
    EXPECT_NEAR(rise(), 6, 1e-3) << "nor does a touch on the close button";
}

TEST_F(Flappy, WhileAliveItsTurnStaysWithinFortyFiveDegreesAndItsRiseIsKept) {
    // Set before Init, so that the same 80 degrees is first left alone and then cut to 45.
    body->setRotation(80);
    t.step();
    EXPECT_FLOAT_EQ(body->rotation(), 80) << "not while dead";
    flappy->Init();
    t.step();
    EXPECT_FLOAT_EQ(body->rotation(), 45);
    body->setRotation(-100);
    // The sideways speed of 0 must come back as 4, while the fall of -1.5 is left as it is.
    body->setVelocity({0, -1.5f});
    t.step();
    EXPECT_FLOAT_EQ(body->rotation(), -45);
    EXPECT_FLOAT_EQ(body->velocity().x, 4);
    EXPECT_NEAR(body->velocity().y, -1.5f, 1e-4);
}

TEST_F(Flappy, WithoutABodyItSaysSoAndDoesNothing) {
    // It is loaded as not dead, so being dead cannot be what keeps it quiet when the click comes.
    t.loadSceneText(R"({"objects": [{"name": "Loose", "components": [{"type": "FlappyChar", "fields": {"dead": false}}]}]})");
    EXPECT_EQ(t.console.count(engine::LogType::Error, "FlappyChar on 'Loose' needs a Rigidbody2D"), 1);
    click(screenOf(-3, -3));
    EXPECT_EQ(t.console.count(engine::LogType::Exception), 0);
}
