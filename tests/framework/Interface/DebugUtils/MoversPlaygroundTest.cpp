/*
 * Plays the playground scene through keys, taps and a held mouse button, and compares the
 * positions of the turtle, the rocket and the bird before and after. Movement takes frames, so a
 * test notes the start, holds an input for some frames, releases it and then measures. Reset must
 * bring the objects back to the noted start, and the bird flies only after it has been started.
 */
#include "framework/Interface/DebugUtils/MoversPlayground.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Platform/Screen.h"
#include "framework/GameUtil/Characters/ArrowKeyMover.h"
#include "tests/support/TestWorld.h"

using OskUtils::Characters::FlappyChar;
using engine::KeyCode;
using engine::Vector3;

namespace {
// The "Playground" scene as it ships, headless.
struct Playground : ::testing::Test {
    TestWorld t;
    Playground() {
        engine::Screen::setFixedSize(1920, 1080);
        t.loadScene("Playground");
        // Half a second at 60 frames a second, so that the bodies can come to rest before a test
        // notes their positions.
        t.step(30);
    }
    Vector3 at(const std::string& path) { return t.find(path)->transform().position(); }
    // Assumes 100 pixels a unit and a camera on the origin: (0, 2.5) becomes (960, 790).
    static engine::Vector2 screenOf(Vector3 world) { return {960 + 100 * world.x, 540 + 100 * world.y}; }
    void hold(KeyCode key, int frames) {
        t.keyDown(key);
        t.step(frames);
        t.keyUp(key);
        // One more frame lets the release take effect, so a hold runs frames + 1 steps. At 3 units
        // a second that is up to 0.05 units extra, which the tolerances of 0.06 and 0.07 allow
        // for.
        t.step();
    }
    FlappyChar& bird() { return *t.find("Bird/Flappy")->getComponent<FlappyChar>(); }
};
}  // namespace

TEST_F(Playground, OpensWithoutComplaintsAndEveryButtonIsBigEnoughToPress) {
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0);
    EXPECT_EQ(t.console.count(engine::LogType::Warning), 0);
    EXPECT_EQ(t.console.count(engine::LogType::Exception), 0);
    for (const char* name : {"Mover/Up", "Mover/Down", "Mover/Left", "Mover/Right", "Rocket/Left", "Rocket/Jump", "Rocket/Right", "Bird/Fly", "Reset"}) {
        engine::Bounds box = t.find(name)->getComponent<engine::Collider2D>()->bounds();
        // Bounds are in world units: 150 pixels are 1.5 units, and the 1920 by 1080 view ends at
        // 9.6 to the right and -5.4 at the bottom. The left and top edges are not checked.
        EXPECT_GE(box.size().x * 100, 150) << name;
        EXPECT_GE(box.size().y * 100, 150) << name;
        EXPECT_LE(box.max().x, 9.6f) << name << " on screen";
        EXPECT_GE(box.min().y, -5.4f) << name << " on screen";
    }
}

TEST_F(Playground, TheArrowKeysMoveTheTurtleAndTheRocketAndResetPutsThemBack) {
    Vector3 turtle = at("Mover/Turtle"), rocket = at("Rocket/Ship");
    hold(KeyCode::RightArrow, 30);
    EXPECT_NEAR(at("Mover/Turtle").x - turtle.x, 1.5f, 0.06f) << "3 units a second for half a second";
    EXPECT_NEAR(at("Rocket/Ship").x - rocket.x, 1.5f, 0.07f);
    hold(KeyCode::W, 20);
    EXPECT_GT(at("Mover/Turtle").y, turtle.y + 0.5f);
    // One frame is enough to jump; the ten frames after it give the rocket time to rise.
    hold(KeyCode::Space, 1);
    t.step(10);
    EXPECT_GT(at("Rocket/Ship").y, rocket.y + 0.5f) << "Space jumps";

    hold(KeyCode::R, 1);
    EXPECT_NEAR(at("Mover/Turtle").x, turtle.x, 1e-4);
    EXPECT_NEAR(at("Mover/Turtle").y, turtle.y, 1e-4);
    EXPECT_NEAR(at("Rocket/Ship").x, rocket.x, 1e-4);
}

TEST_F(Playground, ReturnLetsTheBirdFlyAndAClickPushesItUp) {
    Vector3 start = at("Bird/Flappy");
    t.step(30);
    // Compares exactly, because a waiting bird must not fall or drift at all.
    EXPECT_EQ(at("Bird/Flappy"), start) << "it waits";
    hold(KeyCode::Return, 1);
    EXPECT_FALSE(bird().dead);
    t.stepSeconds(1);
    // The bird moves forward at about 1.2 units a second; the margin covers the extra frames that
    // hold runs.
    EXPECT_NEAR(at("Bird/Flappy").x - start.x, 1.2f, 0.1f);
    float falling = bird().body->velocity().y;
    // Aims at an empty spot, so the tap goes to the bird and not to a button. Upward is positive,
    // so the push must raise the speed by more than 2.
    t.tap(screenOf({0, 2.5f, 0}));
    t.step(2);
    EXPECT_GT(bird().body->velocity().y, falling + 2) << "a click on nothing pushes";
    float before = bird().body->velocity().y;
    t.tap(screenOf(at("Rocket/Left")));
    t.step(2);
    // The button takes the tap, so gravity goes on pulling and the speed drops further.
    EXPECT_LT(bird().body->velocity().y, before) << "a click on a button does not";
}

TEST_F(Playground, TheOnScreenButtonsDoWhatTheKeysDo) {
    Vector3 turtle = at("Mover/Turtle"), rocket = at("Rocket/Ship"), birdStart = at("Bird/Flappy");
    // Held down over the frames and not tapped, because the arrow buttons move things for as long
    // as they are pressed.
    t.mouseDown(screenOf(at("Mover/Left")));
    t.step(20);
    t.mouseUp(screenOf(at("Mover/Left")));
    t.step();
    EXPECT_LT(at("Mover/Turtle").x, turtle.x - 0.5f);
    t.mouseDown(screenOf(at("Rocket/Right")));
    t.step(20);
    t.mouseUp(screenOf(at("Rocket/Right")));
    t.step();
    EXPECT_GT(at("Rocket/Ship").x, rocket.x + 0.5f);
    t.tap(screenOf(at("Bird/Fly")));
    t.step(30);
    EXPECT_GT(at("Bird/Flappy").x, birdStart.x + 0.3f);

    t.tap(screenOf(at("Reset")));
    // Reset also stops the bird, which then waits for a new start.
    EXPECT_TRUE(bird().dead);
    EXPECT_NEAR(at("Mover/Turtle").x, turtle.x, 1e-4);
    EXPECT_NEAR(at("Rocket/Ship").x, rocket.x, 1e-4);
    EXPECT_NEAR(at("Bird/Flappy").x, birdStart.x, 1e-4);
}

TEST_F(Playground, TheFingerTurnsAfterThePointerAndTheBirdComesBackAtTheEndOfItsLane) {
    // Aims to the right of the pointer. Angles run counterclockwise from straight up, so right is
    // 270 and not 90.
    t.mouseMove(screenOf({9, 4.3f, 0}));
    t.step();
    EXPECT_NEAR(t.find("Pointer")->transform().eulerAngles().z, 270, 0.5) << "pointing right";
    hold(KeyCode::Return, 1);
    // At about 1.2 units a second, seven seconds carry the bird some 8.4 units, enough to pass the
    // end of its lane and be put back, waiting.
    t.stepSeconds(7);
    EXPECT_LT(at("Bird/Flappy").x, 9) << "past the end of its lane it was put back";
    EXPECT_TRUE(bird().dead);
}
