/*
 * Drives a figure through a small scene with keys and on-screen arrows and checks where it ends
 * up. The fixture loads a camera, the figure and two arrow objects, then runs one frame. The tests
 * feed input to the world, step whole frames, and read the figure's position or the mover's
 * direction flags. Input is seen only when a frame runs, so a press or release needs a step before
 * its effect is read.
 */
#include "framework/GameUtil/Characters/ArrowKeyMover.h"

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Screen.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Characters;
using engine::KeyCode;

namespace {
// 6 units a second is 0.1 a frame; the box is [-1, 0.25] x [-1, 0.25] around the start at 0.
struct Mover : ::testing::Test {
    TestWorld t;
    engine::GameObject* figure = nullptr;
    ArrowKeyMover* mover = nullptr;

    Mover() {
        engine::Screen::setFixedSize(1920, 1080);
        auto roots = t.loadSceneText(R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
            {"name": "Figure", "components": [{"type": "ArrowKeyMover", "fields": {
                "canMoveUp": true, "canMoveDown": true, "canMoveLeft": true, "canMoveRight": true,
                "horizontalSpeed": 6, "verticalSpeed": 6, "minX": -1, "maxX": 0.25, "minY": -1, "maxY": 0.25,
                "rightArrow": "RightArrow", "upArrow": "UpArrow"}}]},
            {"name": "RightArrow", "position": [5, -3, 0], "active": false, "components": [{"type": "BoxCollider2D"}]},
            {"name": "UpArrow", "position": [-5, -3, 0], "components": [{"type": "BoxCollider2D"}]}]})");
        // Roots come back in the order of the scene text, so index 0 is the camera.
        figure = roots[1];
        mover = figure->getComponent<ArrowKeyMover>();
        t.step();
    }
    float x() const { return figure->transform().position().x; }
    float y() const { return figure->transform().position().y; }
    // The camera is centred on 0, so world 0 is the middle of the screen and one unit is 100
    // pixels: (5, -3) becomes (1460, 240).
    static engine::Vector2 screenOf(float wx, float wy) { return {960 + 100 * wx, 540 + 100 * wy}; }
    void hold(KeyCode key, int frames) {
        t.keyDown(key);
        t.step(frames);
        t.keyUp(key);
        // One more frame with the key up, so that the next hold starts from a released key. It
        // adds no movement: 3 frames give 0.3, not 0.4.
        t.step();
    }
};
}  // namespace

TEST_F(Mover, TheArrowKeysAndWasdMoveItByItsSpeedEachFrame) {
    struct Case {
        KeyCode key;
        float dx, dy;
    };
    for (const Case& c : {Case{KeyCode::LeftArrow, -0.3f, 0}, Case{KeyCode::A, -0.3f, 0}, Case{KeyCode::RightArrow, 0.3f, 0},
                          Case{KeyCode::D, 0.3f, 0}, Case{KeyCode::DownArrow, 0, -0.3f}, Case{KeyCode::S, 0, -0.3f},
                          Case{KeyCode::UpArrow, 0, 0.3f}, Case{KeyCode::W, 0, 0.3f}}) {
        // From -0.5 a move of 0.3 ends at -0.8 or -0.2, inside the box either way.
        figure->transform().setPosition({-0.5f, -0.5f, 0});
        hold(c.key, 3);
        EXPECT_NEAR(x(), -0.5f + c.dx, 1e-4) << engine::keyCodeName(c.key);
        EXPECT_NEAR(y(), -0.5f + c.dy, 1e-4) << engine::keyCodeName(c.key);
        EXPECT_EQ(figure->transform().position().z, 0);
    }
}

TEST_F(Mover, AStepThatWouldCrossABoundIsNotTakenAndItStaysShortOfIt) {
    // Two frames reach 0.2 and the other eight are refused; the figure is not put on the bound
    // itself.
    hold(KeyCode::RightArrow, 10);
    EXPECT_NEAR(x(), 0.2f, 1e-4) << "0.3 would pass 0.25";
    hold(KeyCode::UpArrow, 10);
    EXPECT_NEAR(y(), 0.2f, 1e-4);
    // One step would give -1.05, so even the first frame is refused.
    figure->transform().setPosition({-0.95f, -0.95f, 0});
    hold(KeyCode::LeftArrow, 5);
    hold(KeyCode::DownArrow, 5);
    EXPECT_NEAR(x(), -0.95f, 1e-4);
    EXPECT_NEAR(y(), -0.95f, 1e-4);
}

TEST_F(Mover, NeverMovesWithTheDirectionsLeftAtTheirDefaultsOrTheMasterSwitchOff) {
    engine::GameObject& plain = t.world.createObject("Plain");
    auto& defaults = plain.addComponent<ArrowKeyMover>();
    defaults.horizontalSpeed = defaults.verticalSpeed = 6;
    defaults.minX = defaults.minY = -10;
    defaults.maxX = defaults.maxY = 10;
    // The figure has its four directions allowed, so this switch alone must hold it. The plain one
    // has speed and room, so only its default directions can.
    mover->canMove = false;
    for (KeyCode key : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow}) hold(key, 3);
    defaults.moveLeft();
    defaults.moveUp();
    EXPECT_EQ(plain.transform().position(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(figure->transform().position(), (engine::Vector3{0, 0, 0}));
}

TEST_F(Mover, AnOnScreenArrowMovesItWhileHeldAndIsSwitchedOnForThat) {
    EXPECT_TRUE(t.find("RightArrow")->activeSelf()) << "the mover switches its arrows on";
    t.mouseDown(screenOf(5, -3));
    t.step();
    EXPECT_TRUE(mover->GoRight());
    t.step(2);
    EXPECT_GT(x(), 0.05f);
    t.mouseUp(screenOf(5, -3));
    t.step();
    EXPECT_FALSE(mover->GoRight());
    float stopped = x();
    t.step(3);
    EXPECT_EQ(x(), stopped);
}

TEST_F(Mover, ReleasingAMouseButtonAnywhereLetsGoOfEveryArrow) {
    figure->transform().setPosition({0, -0.9f, 0});
    t.mouseDown(screenOf(-5, -3));
    t.step();
    EXPECT_TRUE(mover->GoUp());
    // Set by hand because the mouse holds just one arrow; the release must clear this flag too,
    // though it happens at (0, 4), away from both arrows.
    mover->goRight = true;
    t.mouseMove(screenOf(0, 4));
    t.step();
    t.mouseUp(screenOf(0, 4));
    t.step();
    EXPECT_FALSE(mover->GoUp());
    EXPECT_FALSE(mover->GoRight());
    EXPECT_FALSE(mover->GoLeft());
    EXPECT_FALSE(mover->GoDown());
}
