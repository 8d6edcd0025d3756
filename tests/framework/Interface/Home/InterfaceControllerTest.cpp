/*
 * Checks that the interface controller plays its hover sound, both for its own UI element and for
 * a sprite button it lists by name. A small scene is built from text on a fixed 1920 by 1080
 * screen, and the sounds are counted through the shared sound manager, which is reset before and
 * after each test.
 */
#include "framework/Interface/Home/InterfaceController.h"

#include <gtest/gtest.h>

#include "engine/Platform/Screen.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Sound/AudibleSound.h"
#include "framework/Sound/SoundManager.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface;
using OskUtils::Sound::SoundManager;

namespace {

// The controller on an interface element in the middle of the screen, with one chapter
// button drawn as a sprite beside it.
const char* controllerScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
  { "name": "cap1", "position": [-4, 3, 0], "components": [
      { "type": "SpriteRenderer" }, { "type": "BoxCollider2D" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "ButtonAnimation", "components": [
        { "type": "RectTransform", "fields": { "sizeDelta": [300, 300] } },
        { "type": "Image", "fields": { "color": "#FF8000" } },
        { "type": "InterfaceController", "fields": {
            "mouseOverClip": "Sounds/hover", "clickableButtons": ["cap1"], "focusTime": 100 } } ] } ] } ] })";

// Screen positions on and well off the 300 by 300 element in the centre.
const engine::Vector2 middle{960, 540}, corner{1900, 1060};

class InterfaceControllerTest : public testing::Test {
protected:
    InterfaceControllerTest() {
        engine::Screen::setFixedSize(1920, 1080);
        SoundManager::reset();
        t.loadSceneText(controllerScene);
        // The pointer starts outside, so that the later move to the middle is a real entering.
        t.mouseMove(corner);
        t.step();
    }
    ~InterfaceControllerTest() override { SoundManager::reset(); }

    size_t hoverSoundsPlayed() const {
        size_t n = 0;
        // The clip is given as "Sounds/hover", but the sound's name is only the last part of that
        // path.
        for (auto& sound : SoundManager::getInstance()->getAudibleSounds())
            if (sound->Name() == "hover") ++n;
        return n;
    }
    TestWorld t;
};

}  // namespace

TEST_F(InterfaceControllerTest, ThePointerEnteringTheControllersOwnElementPlaysTheHoverSound) {
    EXPECT_EQ(hoverSoundsPlayed(), 0u);
    t.mouseMove(middle);
    t.step();
    EXPECT_EQ(hoverSoundsPlayed(), 1u);
    t.step();
    EXPECT_EQ(hoverSoundsPlayed(), 1u) << "resting on the element plays it once";
}

TEST_F(InterfaceControllerTest, ThePointerEnteringASpriteButtonPlaysTheHoverSound) {
    engine::GameObject* button = t.world.find("cap1");
    ASSERT_NE(button, nullptr);
    // The scene text gives cap1 no MouseEventSystem, so this line also relies on one having been
    // added while the scene started.
    button->getComponent<OskUtils::Events::MouseEventSystem>()->dispatchMouse(OskUtils::Events::MouseEventType::ENTER);
    EXPECT_EQ(hoverSoundsPlayed(), 1u);
}
