#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/Platform/Screen.h"
#include "engine/Scene/Prefab.h"
#include "framework/Games/GameControl.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "framework/Sound/SoundManager.h"
#include "tests/framework/Interface/Navigation/FakeLoadingScreen.h"
#include "tests/support/TestWorld.h"

// Game scenes of tests/framework/Games/content (the real game HUD and effect templates,
// the real sounds) behind a loading screen that takes a moment, as in the application.
class GameTest : public ::testing::Test {
protected:
    explicit GameTest(const std::filesystem::path& content = OSK_TEST_DIR "/framework/Games/content") : t(content) {
        engine::Screen::setFixedSize(1920, 1080);
        navigator().setLoadingScreenPrefab<FakeLoadingScreen>(engine::Prefab::load("FakeLoadingScreen"));
    }
    static OskUtils::Interface::Navigation::Navigator& navigator() { return OskUtils::Interface::Navigation::Navigator::getInstance(); }

    // Loads a scene and runs its first frame.
    void open(const std::string& scene) {
        t.loadScene(scene);
        t.step();
    }
    std::string scene() const { return t.world.activeScene().name(); }
    // Steps until the navigator's change of scene is over.
    bool settle() { return t.stepUntil([] { return !navigator().isLoading(); }); }

    static engine::Vector2 screenOf(engine::Vector3 world) { return {960 + 100 * world.x, 540 + 100 * world.y}; }
    void tapOn(const std::string& path) {
        engine::GameObject* go = t.find(path);
        ASSERT_NE(go, nullptr) << path;
        t.tap(screenOf(go->transform().position()));
    }

    TestWorld t;
};
