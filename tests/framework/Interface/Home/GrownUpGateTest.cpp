/*
 * Checks the hold that guards the home screen's settings button. The fixture loads the Interface
 * scene with settings that report the intro as seen, then drives the button with simulated presses
 * at its on-screen position and reads the result from whether the settings canvas is active. A
 * separate test loads a scene whose gate is open by default and expects a plain tap to arrive as a
 * click.
 */
#include "framework/Interface/Home/GrownUpGate.h"

#include <gtest/gtest.h>

#include "engine/Render/Camera.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/Home/MainInterface.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/UI/SettingsCanvas.h"
#include "tests/support/MemorySettings.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface;

namespace {
engine::Vector2 onScreen(engine::Vector3 world) {
    engine::Vector3 p = engine::Camera::main()->worldToScreenPoint(world);
    return {p.x, p.y};
}

// The intro film has been seen, so the home screen stays.
struct IntroSeen : MemorySettings {
    bool playedIntro() const override { return true; }
};

struct HomeGate : ::testing::Test {
    IntroSeen settings;
    TestWorld t;
    HomeGate() {
        // The source is a static hook, so it is set before the scene loads and the home screen
        // starts.
        MainInterface::settingsSource = [this] { return &settings; };
        t.loadScene("Interface");
        t.step(2);
    }
    ~HomeGate() override {
        // The hook outlives the fixture and its lambda holds this, so it is replaced before
        // settings is destroyed.
        MainInterface::settingsSource = [] { return nullptr; };
    }
    bool panelOpen() { return t.find("MAIN")->getComponent<MainInterface>()->settingsCanvas->gameObject().activeSelf(); }
    engine::Vector2 settingsButton() { return onScreen(t.find("settings")->transform().position()); }
};
}  // namespace

TEST_F(HomeGate, ATapOnTheSettingsButtonOnlyShowsTheHoldHint) {
    t.tap(settingsButton());
    t.step(2);
    EXPECT_FALSE(panelOpen());
    engine::Transform* hintAt = t.find("settings")->transform().find("Hint");
    ASSERT_NE(hintAt, nullptr);
    engine::GameObject* hint = &hintAt->gameObject();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeSelf()) << "Ține apăsat";
    // The hint has no input to close it here; only elapsed time may hide it.
    t.stepSeconds(2.2);
    EXPECT_FALSE(hint->activeSelf()) << "the hint goes by itself";
}

TEST_F(HomeGate, HoldingTheSettingsButtonTwoSecondsFillsTheRingAndOpensThePanel) {
    auto& gate = *t.find("settings")->getComponent<GrownUpGate>();
    t.mouseDown(settingsButton());
    t.stepSeconds(1.0);
    EXPECT_TRUE(gate.isHolding());
    EXPECT_GT(gate.ring->positionCount(), 2) << "the ring fills";
    EXPECT_FALSE(panelOpen());
    // 1.0 + 1.1 = 2.1 seconds, just past the two the gate asks for.
    t.stepSeconds(1.1);
    EXPECT_TRUE(panelOpen()) << "open while the finger is still down";
    t.mouseUp(settingsButton());
    t.step(2);
    EXPECT_TRUE(panelOpen());
}

TEST_F(HomeGate, APressThatSlidesOffTheButtonOpensNothing) {
    t.mouseDown(settingsButton());
    t.stepSeconds(1.0);
    t.mouseMove({960, 540});
    // The button has been down for 2.5 seconds in all, longer than the hold needs, so only leaving
    // the button can explain a closed panel.
    t.stepSeconds(1.5);
    t.mouseUp({960, 540});
    t.step();
    EXPECT_FALSE(panelOpen());
}

TEST(GrownUpGateSwitch, OffInTheProductATapGoesThroughAtOnce) {
    TestWorld t{OSK_TEST_DIR "/framework/Interface/Home/content"};
    t.loadScene("Gate");
    t.step();
    engine::GameObject& button = *t.find("Button");
    int clicks = 0;
    button.getOrAddComponent<OskUtils::Events::MouseEventSystem>().MouseEvent.add(
        [&](engine::GameObject*, OskUtils::Events::MouseEventType type) { clicks += type == OskUtils::Events::MouseEventType::CLICK; });
    EXPECT_TRUE(button.getComponent<GrownUpGate>()->isOpenByDefault());
    t.tap(onScreen(button.transform().position()));
    t.step();
    EXPECT_EQ(clicks, 1);
}
