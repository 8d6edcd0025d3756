#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "tests/support/ConsoleRecorder.h"

// The seed of this test run: OSK_TEST_SEED when set, otherwise random; printed once so
// that a failing run can be repeated.
uint64_t testSeed();

// A world on the fixed clock with the input system, a private data folder and a console
// recorder. Scenes come from text or from the content folder; frames are stepped by hand.
class TestWorld {
    // Counts the test worlds alive: the outermost one leaves the process state of a fresh
    // process behind (engine::ProcessState; each test starts from one, see TestMain.cpp).
    // What a test sets up before its world (a screen size, a launcher) stays for the world.
    struct Nesting {
        Nesting();
        ~Nesting();
    } nesting_;

public:
    explicit TestWorld(const std::filesystem::path& contentRoot = OSK_CONTENT_DIR);
    ~TestWorld();

    engine::World world;
    engine::InputSystem& input;
    ConsoleRecorder console;
    std::mt19937_64 random;
    const std::filesystem::path dataDir;

    // Builds the roots of a scene file's text into the active scene.
    std::vector<engine::GameObject*> loadSceneText(const std::string& json, const std::string& file = "test.json");
    // Loads a scene of the content folder by name.
    void loadScene(const std::string& name);
    engine::GameObject* find(const std::string& nameOrPath) const { return world.find(nameOrPath); }

    void step(int frames = 1);
    void stepSeconds(double seconds);
    // Steps until the predicate holds; false after maxFrames.
    template <class Pred>
    bool stepUntil(Pred pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            step();
        }
        return pred();
    }

    // Steps, a millisecond apart, until the predicate holds: for waits on other threads.
    bool stepUntilWithin(const std::function<bool()>& pred, double realSeconds);

    // Input for the next frame, in screen pixels with the origin at the bottom left.
    void mouseMove(engine::Vector2 at);
    void mouseDown(engine::Vector2 at, int button = 0);
    void mouseUp(engine::Vector2 at, int button = 0);
    void touchDown(engine::Vector2 at, int finger = 0);
    void touchMove(engine::Vector2 at, int finger = 0);
    void touchUp(engine::Vector2 at, int finger = 0);
    void keyDown(engine::KeyCode key);
    void keyUp(engine::KeyCode key);
    // Press, a frame, release, a frame.
    void tap(engine::Vector2 at);
    void pressKey(engine::KeyCode key);
};
