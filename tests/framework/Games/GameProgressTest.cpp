/*
 * Plays the game cap1game1 to several ends in a row and checks what stays recorded. endWith()
 * opens the scene anew for each end, because a game accepts one die() only, and waits until the
 * navigation that follows is over.
 */
#include "framework/Games/GameProgress.h"

#include "framework/Games/ScoreKeeper.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "tests/framework/Games/GameFixture.h"

using OskUtils::Games::GameProgress;
using OskUtils::Interface::Scorekeeping::ScoreKeeper;

namespace {
struct ProgressOfAGame : GameTest {
    ProgressOfAGame() { GameProgress::start(); }
    void endWith(int state) {
        open("cap1game1");
        t.world.findObjectOfType<VadIza_MainGameScript>()->die(state);
        ASSERT_TRUE(settle());
    }
};
}  // namespace

TEST_F(ProgressOfAGame, TheEndOfAGameRecordsItsResultAndAWonGameStaysWon) {
    endWith(0);
    EXPECT_TRUE(ScoreKeeper::getInstance().saveFile->content().contains("cap1game1"));
    EXPECT_FALSE(GameProgress::isWon(1, 1));
    endWith(1);
    EXPECT_TRUE(GameProgress::isWon(1, 1));
    // A bad end after a good one must not take the win back.
    endWith(0);
    EXPECT_TRUE(GameProgress::isWon(1, 1));
    EXPECT_EQ(GameProgress::wonGamesOf(1, 4), 1);
    EXPECT_EQ(ScoreKeeper::getInstance().profileName, "default");
}
