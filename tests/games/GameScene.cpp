/*
 * Puts a game test on a fixed screen with a known seed, opens its scene behind the real loading
 * screen, and turns world points into screen taps. The screen size and seed must be set before the
 * scene is opened.
 */
#include "tests/games/GameScene.h"

#include <gtest/gtest.h>

#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/Scene/Prefab.h"
#include "framework/Common/OSKCam.h"
#include "framework/Common/RandomInt.h"
#include "framework/Interface/Loading/LoadingScreen.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "tests/support/TestWorld.h"

namespace GameTest {

void prepareProcess() {
    engine::Screen::setFixedSize(1920, 1080);
    OskUtils::Common::setRandomSeed(testSeed());
}

void openScene(TestWorld& t, const std::string& scene) {
    OskUtils::Interface::Navigation::Navigator::getInstance().setLoadingScreenPrefab<OskUtils::Interface::LoadingScreen>(
        engine::Prefab::load("LoadingScreen"));
    t.loadScene(scene);
}

void tapWorldPoint(TestWorld& t, engine::Vector3 world) {
    engine::Camera* camera = engine::Camera::main();
    if (OskUtils::Common::OSKCam::Instance && OskUtils::Common::OSKCam::Instance->attachedCamera)
        camera = OskUtils::Common::OSKCam::Instance->attachedCamera.get();
    // A failed ASSERT leaves this function only: no tap is made, and the calling test runs on.
    ASSERT_NE(camera, nullptr) << "no camera to tap through";
    engine::Vector3 at = camera->worldToScreenPoint(world);
    t.tap({at.x, at.y});
}

}  // namespace GameTest
