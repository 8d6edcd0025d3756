/*
 * Taps the two buttons of the "Outro" scene and checks where each one leads. Every test starts in
 * that scene through the constructor of OutroScreen. Restart takes its chapter and game from two
 * static fields of GameControl, which a test either sets by hand or lets a played game fill in.
 * The navigation target can be read right after a tap, but the scene changes later, so scene
 * checks wait for settle().
 */
#include "framework/Games/GameControl.h"

#include "framework/Events/MouseEventSystem.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "tests/framework/Games/GameFixture.h"

using namespace OskUtils::Interface;
using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;
using engine::LogType;

namespace {
struct OutroScreen : GameTest {
    OutroScreen() { open("Outro"); }
    Events::NavigationTargetType target() { return navigator().currentNavParam->targetType; }
};
}  // namespace

TEST_F(OutroScreen, ContinueGoesToTheChapterScreen) {
    tapOn("Continue");
    ASSERT_TRUE(navigator().currentNavParam);
    EXPECT_EQ(target(), Events::NavigationTargetType::CAPITOL);
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(), "Interface_Capitol");
}

TEST_F(OutroScreen, RestartPlaysTheGameOfTheLastOutroAgain) {
    // The parameter starts as a MOVIE one, so the CAPITOL seen after the tap must have been set by
    // Restart.
    navigator().currentNavParam = Events::makeNavigationEvent(Events::EventType::COMPLETE, Events::NavigationTargetType::MOVIE);
    GameControl::lastOutroCapIndex = 3;
    GameControl::lastOutroGameIndex = 2;
    tapOn("Restart");
    EXPECT_EQ(target(), Events::NavigationTargetType::CAPITOL);
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(), "cap3game2");
}

TEST_F(OutroScreen, RestartWithoutAnOutroShownStays) {
    tapOn("Restart");
    EXPECT_EQ(t.console.count(LogType::Error, "no game outro was shown"), 1);
    EXPECT_FALSE(navigator().isLoading());
    EXPECT_EQ(scene(), "Outro");
}

TEST_F(OutroScreen, OnlyClicksCount) {
    // With valid indices in place, a Restart that reacted to a press or a hover would start
    // loading cap3game2.
    GameControl::lastOutroCapIndex = 3;
    GameControl::lastOutroGameIndex = 2;
    for (const char* button : {"Continue", "Restart"}) {
        auto* events = t.find(button)->getComponent<MouseEventSystem>();
        ASSERT_NE(events, nullptr) << button;
        for (MouseEventType type : {MouseEventType::DOWN, MouseEventType::UP, MouseEventType::ENTER, MouseEventType::EXIT})
            events->dispatchMouse(type);
    }
    EXPECT_FALSE(navigator().isLoading());
    EXPECT_EQ(scene(), "Outro");
}

TEST_F(OutroScreen, AfterAGamesOutroRestartPlaysThatGame) {
    open("cap3game2");
    // This end of the game, not the test, fills in the indices that Restart reads.
    t.world.findObjectOfType<VadIza_MainGameScript>()->die(0);
    ASSERT_TRUE(settle());
    open("Outro");
    tapOn("Restart");
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(), "cap3game2");
}
