/*
 * Checks the debug menu scene at a fixed screen size: a readable, finger-sized button for each
 * scene in a list kept here, and a click that opens the scene at once and clears the last game
 * result. A button's object name, its label and the scene name have to be the same text, because
 * one string is used to look up all three. The fixture sets the size, loads the menu and runs a
 * frame before anything is measured.
 */
#include <gtest/gtest.h>

#include "engine/Platform/Screen.h"
#include "engine/Render/TextDrawing.h"
#include "engine/Scene/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "framework/Interface/DebugUtils/DebugBuildGameEndState.h"
#include "framework/Interface/DebugUtils/DebugBuildStateIndicator.h"
#include "framework/Interface/DebugUtils/DebugSceneButton.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Sound/SoundManager.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::Interface;
using DebugUtils::DebugBuildGameEndState;

namespace {
std::vector<std::string> openableScenes() {
    // Kept by hand: a scene added to the menu is tested only once its name is here too. The loops
    // add cap1game1 to cap4game4, which makes 8 + 16 = 24 names.
    std::vector<std::string> names{"Interface", "Interface_Capitol", "VideoPlayer", "DifficultySelector",
                                   "Songs",     "RenderDemo",        "UiDemo",    "Playground"};
    for (int c = 1; c <= 4; ++c)
        for (int g = 1; g <= 4; ++g) names.push_back("cap" + std::to_string(c) + "game" + std::to_string(g));
    return names;
}

struct DebugMenu : ::testing::Test {
    TestWorld t;
    DebugMenu() {
        // Comes before the load, since button sizes in pixels and the fitted text depend on the
        // screen size.
        engine::Screen::setFixedSize(1920, 1080);
        t.loadScene("DebugMenu");
        t.step();
    }
    std::string scene() const { return t.world.activeScene().name(); }
};
}  // namespace

TEST_F(DebugMenu, LoadsCleanlyWithALabelledButtonBigEnoughForEveryOpenableScene) {
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0);
    EXPECT_EQ(t.console.count(engine::LogType::Warning), 0);
    EXPECT_FALSE(DebugUtils::DebugBuildStateIndicator::firstConstruct) << "the menu's indicator brought up the settings";
    for (const std::string& name : openableScenes()) {
        engine::GameObject* button = t.find("Menu/Scenes/" + name);
        // Stops at the first missing button and names it, as the lines below dereference it.
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(engine::SceneManager::instance().sceneExists(name)) << name;
        ASSERT_NE(button->getComponent<DebugUtils::DebugSceneButton>(), nullptr) << name;
        engine::Rect box = button->getComponent<engine::RectTransform>()->screenRect();
        EXPECT_GE(box.width, 150) << name;
        EXPECT_GE(box.height, 150) << name;
        // Expects the label to be the button's first child; another child placed before it would
        // break the lookup.
        auto* label = button->transform().getChild(0)->gameObject().getComponent<engine::Text>();
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text, name);
        // Measures the text inside the label's own rectangle, so fontSize is the size that results
        // from fitting. A long name may shrink to 28 but must stay on one line.
        engine::TextResult fit = engine::TextDrawing::measure(label->text, label->style(), label->rectTransform().rect(), 1, 1);
        EXPECT_GE(fit.fontSize, 28) << name << " is too small to read";
        EXPECT_EQ(fit.lineCount, 1) << name;
        EXPECT_TRUE(fit.fits) << name;
    }
}

TEST_F(DebugMenu, AClickOpensTheButtonsSceneAtOnceWithoutTheNavigatorAndForgetsTheLastResult) {
    // Any value other than NO_RESULT would do; it lets the test see that the click resets it.
    DebugBuildGameEndState::lastState = 1;
    engine::Rect box = t.find("Menu/Scenes/RenderDemo")->getComponent<engine::RectTransform>()->screenRect();
    // Taps the middle of the button. No frame is run by hand afterwards, so the new scene must be
    // active when the tap returns.
    t.tap({box.x + box.width / 2, box.y + box.height / 2});
    EXPECT_EQ(scene(), "RenderDemo");
    EXPECT_EQ(DebugBuildGameEndState::lastState, DebugBuildGameEndState::NO_RESULT);
    EXPECT_FALSE(Navigation::Navigator::getInstance().isLoading());
    EXPECT_EQ(t.console.count(engine::LogType::Error), 0);
}
