/*
 * Checks how the row of hearts counts down, first with the real HUD template and its five hearts,
 * then with a row that has none. The number returned by decreaseLifes(), the hearts still enabled
 * and the logged errors have to agree.
 */
#include "framework/Games/LifeHUD.h"

#include "engine/Core/World.h"
#include "tests/framework/Games/GameFixture.h"

using OskUtils::Interface::LifeHUD;
using engine::LogType;

// The hearts row of the game HUD template.
TEST_F(GameTest, FiveHeartsAreLostFromTheEndOfTheRow) {
    auto hudTemplate = engine::Prefab::load("GameHUD");
    ASSERT_TRUE(hudTemplate);
    engine::GameObject* hud = hudTemplate->instantiate(t.world);
    ASSERT_NE(hud, nullptr);
    LifeHUD& lives = *hud->getComponentInChildren<LifeHUD>();
    ASSERT_EQ(lives.hearts.size(), 5u);
    EXPECT_EQ(lives.currentLifes(), 5);
    auto shown = [&] {
        std::string row;
        // One sign per heart in list order: "♥♥♥.." means that the last two are switched off.
        for (auto& h : lives.hearts) row += h->enabled() ? "♥" : ".";
        return row;
    };
    struct Step {
        int left;
        const char* row;
    } steps[] = {{4, "♥♥♥♥."}, {3, "♥♥♥.."}, {2, "♥♥..."}, {1, "♥...."}, {0, "....."}};
    for (const Step& s : steps) {
        EXPECT_EQ(lives.decreaseLifes(), s.left);
        EXPECT_EQ(shown(), s.row);
    }
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    // The sixth loss finds no heart left, so the count stays at 0 and one error is logged.
    EXPECT_EQ(lives.decreaseLifes(), 0);
    EXPECT_EQ(t.console.count(LogType::Error, "Lives tryed to diip below 0. Bug?"), 1);
    EXPECT_EQ(shown(), ".....");
}

TEST_F(GameTest, AHeartsRowWithoutHeartsSaysSoAndNeverGoesNegative) {
    auto& go = t.world.createObject("Hearts");
    t.world.suspendLifecycle();
    LifeHUD& lives = go.addComponent<LifeHUD>();
    t.world.resumeLifecycle({&go});
    EXPECT_EQ(lives.currentLifes(), 0);
    EXPECT_EQ(t.console.count(LogType::Error, "field 'hearts' is empty"), 1);
    EXPECT_EQ(lives.decreaseLifes(), 0);
}
