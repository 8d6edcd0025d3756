/*
 * Ends the chapter game in a loaded scene and checks what that leaves behind: the dead flag, the
 * MovieConfig record for the video scene, and the static chapter and game numbers in GameControl.
 * A test opens a scene, calls die with a result, lets the scene change settle and then takes the
 * record. The last test runs the name parser alone, without a scene.
 */
#include "framework/Games/VadIza_MainGameScript.h"

#include "tests/framework/Games/GameFixture.h"

using OskUtils::Interface::GameControl;
using OskUtils::Interface::Video::MovieConfig;
using engine::LogType;

namespace {
struct VadIzaEnd : GameTest {
    // Looked up again on every call, because opening a scene replaces the object. The pointer is
    // not checked, so the open scene must contain the controller.
    VadIza_MainGameScript& game() { return *t.world.findObjectOfType<VadIza_MainGameScript>(); }
};
}  // namespace

TEST_F(VadIzaEnd, PicksTheOutroFromTheSceneNameAndTheResultAndPlaysItInTheVideoScene) {
    struct Case {
        // Result 1 picks c3o2g.mp4, while 0, 2 and -1 share c3o2b.mp4; the 3 and the 2 come from
        // cap3game2.
        int state;
        const char* film;
    } cases[] = {{1, "c3o2g.mp4"}, {0, "c3o2b.mp4"}, {2, "c3o2b.mp4"}, {-1, "c3o2b.mp4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        open("cap3game2");
        game().die(c.state);
        EXPECT_TRUE(game().gameIsDead);
        ASSERT_TRUE(settle());
        EXPECT_EQ(scene(), "VideoPlayer");
        auto config = MovieConfig::Consume();
        ASSERT_TRUE(config);
        EXPECT_EQ(config->targetMovie, c.film);
        EXPECT_EQ(config->targetScene, "Interface");
        EXPECT_EQ(config->prevScene, "cap3game2");
        EXPECT_TRUE(config->skipable);
        EXPECT_TRUE(config->useLoadingScreen);
        EXPECT_TRUE(config->showControlUI);
        EXPECT_TRUE(config->showRestartAndContinue);
        EXPECT_FALSE(config->useActionListForNavigation);
        EXPECT_EQ(config->type, MovieConfig::MovieType::NORMAL);
        EXPECT_FALSE(config->hideBackButton);
    }
    // The counts span four ends in a row, so the guard against a second die must not carry over to
    // a freshly opened scene.
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
}

TEST_F(VadIzaEnd, EndsOnlyOnce) {
    open("cap3game2");
    game().die(0);
    // Takes the first end's record away, so that Exists below can be true only if the second die
    // wrote a new one.
    MovieConfig::Consume();
    game().die(1);
    EXPECT_EQ(t.console.count(LogType::Warning, "Cannot call die more than 1 time!!!"), 1);
    EXPECT_FALSE(MovieConfig::Exists()) << "the second end leaves no record";
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(), "VideoPlayer");
    EXPECT_EQ(t.console.count(LogType::Warning, "already loading"), 0);
}

TEST_F(VadIzaEnd, RemembersTheGameForTheOutroScreensRestart) {
    open("cap3game2");
    game().die(1);
    EXPECT_EQ(GameControl::lastOutroCapIndex, 3);
    EXPECT_EQ(GameControl::lastOutroGameIndex, 2);
}

TEST_F(VadIzaEnd, ASceneOutsideTheNamingFormGoesHomeWithoutAFilm) {
    // Two chapter digits break the naming form, so no film can be chosen; the game still counts as
    // ended and the child lands on the home screen.
    open("cap12game3");
    game().die(1);
    EXPECT_TRUE(game().gameIsDead);
    EXPECT_EQ(t.console.count(LogType::Error, "Scene 'cap12game3' is not named cap<chapter>game<game>"), 1);
    EXPECT_FALSE(MovieConfig::Exists());
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(), "Interface");
}

TEST(VadIzaSceneNames, OnlyOneDigitChaptersAndGamesGiveNumbers) {
    struct Case {
        const char* name;
        int chapter, game;  // 0: none
    } cases[] = {{"cap3game2", 3, 2}, {"cap1game4", 1, 4}, {"cap12game3", 0, 0}, {"cap3game12", 0, 0},
                 {"cap0game1", 0, 0}, {"Interface", 0, 0}, {"capXgame2", 0, 0}, {"game3cap2", 0, 0}, {"", 0, 0}};
    for (const Case& c : cases) {
        auto numbers = VadIza_MainGameScript::gameNumbersOf(c.name);
        // cap0game1 also expects no value: zero is not a valid chapter, which leaves 0 free to
        // mean "none" in the table.
        ASSERT_EQ(numbers.has_value(), c.chapter != 0) << c.name;
        if (!numbers) continue;
        EXPECT_EQ(numbers->chapter, c.chapter) << c.name;
        EXPECT_EQ(numbers->game, c.game) << c.name;
    }
}
