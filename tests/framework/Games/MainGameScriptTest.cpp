/*
 * Ends the game cap2game11 by die() and checks the outro movie it asks for, the step in the
 * chapter's action list and the scene that follows. The movie travels through MovieConfig, which a
 * test has to consume before settle(), while the request is still waiting there. The chapter and
 * the position in it are shared static state of ActionList, set up by the fixture before a scene
 * is opened.
 */
#include "framework/Games/MainGameScript.h"

#include "framework/Sound/AudibleSound.h"
#include "tests/framework/Games/GameFixture.h"

using namespace OskUtils::Interface;
using namespace OskUtils::Interface::InterfacePlayList;
using Video::MovieConfig;
using engine::LogType;

namespace {
// Five chapters; the fifth holds the game cap2game11 between a film and another game.
struct ChapterGameEnd : GameTest {
    ChapterGameEnd() {
        // Four filler chapters push the one under test to index 4, so its number 5 differs from
        // the 2 in the scene name.
        for (int c = 0; c < 4; ++c) ActionList::AddCapitol({{ActionType::GAME, "cap1game1"}});
        ActionList::AddCapitol({{ActionType::MOVIE, "c5part1", ActionSubType::PART},
                                {ActionType::GAME, "cap2game11"},
                                {ActionType::GAME, "cap5game2"}});
        ActionList::currentChapterIndex = 4;
        chapter().currentIndex = 1;
    }
    static ActionList& chapter() { return ActionList::chapters()[4]; }
    MainGameScript& game() { return *t.world.findObjectOfType<MainGameScript>(); }
};
}  // namespace

TEST_F(ChapterGameEnd, TakesTheChapterFromTheActionListAndTheGameFromTheSceneName) {
    open("cap2game11");
    game().die(1);
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    // Index 4 gives chapter 5, the digits after "game" give 11, and die(1) gives the g of the good
    // outro: c5o11g. The cap2 of the scene name has no part in it.
    EXPECT_EQ(config->targetMovie, "c5o11g.mp4");
    EXPECT_EQ(config->targetScene, "Interface_Capitol");
    EXPECT_EQ(config->prevScene, "");
    EXPECT_TRUE(config->skipable);
    EXPECT_TRUE(config->useLoadingScreen);
    EXPECT_FALSE(config->showControlUI);
    EXPECT_TRUE(config->showRestartAndContinue);
    EXPECT_TRUE(config->useActionListForNavigation);
    EXPECT_EQ(config->type, MovieConfig::MovieType::NORMAL);
    EXPECT_FALSE(config->hideBackButton);
    EXPECT_EQ(chapter().currentIndex, 2) << "the list moves on to the action after the game";
    EXPECT_EQ(GameControl::lastOutroCapIndex, 5);
    EXPECT_EQ(GameControl::lastOutroGameIndex, 11);
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(), "VideoPlayer") << "the outro comes first; the next game waits for it";
}

TEST_F(ChapterGameEnd, ABadEndPlaysTheBadOutro) {
    open("cap2game11");
    game().die(0);
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c5o11b.mp4");
}

TEST_F(ChapterGameEnd, StopsEverySoundAndEndsOnlyOnce) {
    open("cap2game11");
    auto bad = game().sManager->Play(game().badFXSoundclip);
    ASSERT_TRUE(bad && bad->isPlaying());
    game().die(1);
    EXPECT_FALSE(bad->isPlaying());
    // The first end's config is taken away here, so one found below could only come from the
    // second die().
    MovieConfig::Consume();
    game().die(0);
    EXPECT_EQ(t.console.count(LogType::Warning, "Cannot call die more than 1 time!!!"), 1);
    EXPECT_FALSE(MovieConfig::Exists());
    EXPECT_EQ(chapter().currentIndex, 2) << "advanced once";
}

TEST_F(ChapterGameEnd, WithoutAChapterTheGameGoesHome) {
    // No chapter is selected at -1, so there is no action list to go on with.
    ActionList::currentChapterIndex = -1;
    open("cap2game11");
    game().die(1);
    EXPECT_EQ(t.console.count(LogType::Error, "ended without a chapter selected"), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(), "Interface");
}

TEST(ChapterGameNumbers, AnyNumberOfDigitsAfterGame) {
    EXPECT_EQ(MainGameScript::gameNumberOf("cap2game11"), 11);
    EXPECT_EQ(MainGameScript::gameNumberOf("cap3game2"), 2);
    EXPECT_EQ(MainGameScript::gameNumberOf("capcap1game7"), 7);
    EXPECT_EQ(MainGameScript::gameNumberOf("cap2game"), std::nullopt);
    // The digits must reach the end of the name: a trailing x gives no number, not 1.
    EXPECT_EQ(MainGameScript::gameNumberOf("cap2game1x"), std::nullopt);
    EXPECT_EQ(MainGameScript::gameNumberOf("Interface"), std::nullopt);
}
