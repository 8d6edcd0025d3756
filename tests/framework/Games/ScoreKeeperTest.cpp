/*
 * Checks how the score keeper stores, compares and reads back the scores of a profile. The keeper
 * is a single shared instance that has to be created before it is asked for; CleanUp() drops it,
 * and creating it again reads the saved data back. Scores go to a save file and to a copy in the
 * preferences, under keys such as "cap2game3" that the scene name handler builds and parses.
 */
#include "framework/Games/ScoreKeeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/Platform/Preferences.h"
#include "framework/Data/IO/AndroidSaveFileIO.h"
#include "framework/Games/DefaultSceneNameHandler.h"
#include "tests/support/TestWorld.h"

using OskUtils::Interface::Scorekeeping::DefaultSceneNameHandler;
using OskUtils::Interface::Scorekeeping::ScoreKeeper;
using engine::LogType;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {
struct ScoreKeeping : ::testing::Test {
    TestWorld t;

    // Each call creates the keeper anew, so a test can change highScoreOnly for the same profile
    // without a CleanUp() in between.
    static ScoreKeeper& open(const std::string& profile = "Ana", bool highScoreOnly = true) {
        ScoreKeeper::createInstance(profile, highScoreOnly, std::make_shared<DefaultSceneNameHandler>());
        return ScoreKeeper::getInstance();
    }
    // Writes are counted by their log line, which names the file, so this works for the profile
    // "Ana" only.
    int flushes() const { return t.console.count(LogType::Log, "Flushing save file Ana_points.sav"); }
};

// Returns the text of a logic_error, so a test can compare the message. Exceptions of another type
// pass through and fail the test.
std::string messageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "no exception";
}
}  // namespace

TEST_F(ScoreKeeping, AskingForTheKeeperBeforeItIsCreatedThrowsAndSoDoesAskingAfterCleanUp) {
    EXPECT_EQ(messageOf([] { ScoreKeeper::getInstance(); }), "ScoreKeeper not initalized!");
    EXPECT_FALSE(ScoreKeeper::hasInstance());
    open();
    EXPECT_TRUE(ScoreKeeper::hasInstance());
    ScoreKeeper::CleanUp();
    EXPECT_EQ(messageOf([] { ScoreKeeper::getInstance(); }), "ScoreKeeper not initalized!");
}

TEST_F(ScoreKeeping, ANewProfileGetsAFileNamedAfterItHoldingOnlyItsName) {
    ScoreKeeper& keeper = open();
    EXPECT_EQ(keeper.saveFile->Name(), "Ana_points.sav");
    EXPECT_EQ(keeper.saveFile->Folder(), "OSK");
    // The save file's name already ends in .sav and the file on disk gets the ending once more.
    // The preferences key keeps the name as it is.
    EXPECT_TRUE(fs::exists(t.dataDir / "Ana_points.sav.sav"));
    EXPECT_TRUE(engine::Preferences::hasKey("Ana_points.sav"));
    EXPECT_EQ(keeper.saveFile->content(), json({{"profile", "Ana"}}));
    EXPECT_EQ(keeper.getScore("cap1game1"), 0.0f);
}

TEST_F(ScoreKeeping, ScoresAreWrittenAtOnceAndComeBackWhenTheKeeperIsCreatedAgain) {
    open().setScore("cap2game3", 0.75f);
    open().setScore("cap1game1", 1);
    ScoreKeeper::CleanUp();
    ScoreKeeper& again = open();
    EXPECT_EQ(again.getScore("cap2game3"), 0.75f);
    EXPECT_EQ(again.getScore("cap1game1"), 1.0f);
    EXPECT_EQ(again.saveFile->content()["profile"], "Ana");
}

TEST_F(ScoreKeeping, WithHighScoresOnlyAScoreIsReplacedOnlyByAGreaterOne) {
    struct Case {
        bool highScoreOnly;
        float next;
        float kept;
        bool written;
    };
    // Against a stored 0.75 the high score mode writes 1.0 but neither 0.5 nor an equal 0.75.
    // Without that mode every score is written, even an equal one.
    for (Case c : {Case{true, 0.5f, 0.75f, false}, Case{true, 0.75f, 0.75f, false}, Case{true, 1.0f, 1.0f, true},
                   Case{false, 0.5f, 0.5f, true}, Case{false, 0.75f, 0.75f, true}}) {
        ScoreKeeper& keeper = open("Ana", c.highScoreOnly);
        // Clearing makes the 0.75 below a first score in every case, whatever the case before has
        // left.
        keeper.ClearSavedData();
        keeper.setScore("cap2game1", 0.75f);
        // Taken after the first score is stored, so that its own write is not counted.
        int before = flushes();
        keeper.setScore("cap2game1", c.next);
        EXPECT_EQ(keeper.getScore("cap2game1"), c.kept) << c.highScoreOnly << " " << c.next;
        EXPECT_EQ(flushes() - before, c.written ? 1 : 0) << c.highScoreOnly << " " << c.next;
    }
}

TEST_F(ScoreKeeping, AFirstScoreIsStoredEvenWhenItIsZero) {
    ScoreKeeper& keeper = open();
    // A missing score also reads as 0, so comparing values alone would drop this one. The key must
    // appear, as it marks the game as played.
    keeper.setScore("cap3game2", 0);
    EXPECT_TRUE(keeper.saveFile->content().contains("cap3game2"));
}

TEST_F(ScoreKeeping, AChaptersScoresComeOrderedByGameWithZerosForGamesNeverPlayed) {
    ScoreKeeper& keeper = open();
    keeper.setScore("cap2game1", 0.5f);
    keeper.setScore("cap2game3", 1.0f);
    keeper.setScore("cap3game2", 1.0f);
    // Game n lands at index n - 1: game 2 has no key and gives the 0 in the middle, and cap3game2
    // belongs to another chapter.
    EXPECT_EQ(keeper.getScoresForCap(2, 3), (std::vector<float>{0.5f, 0, 1}));
    EXPECT_EQ(t.console.count(LogType::Warning), 0);

    keeper.setScore("cap2game5", 1.0f);
    // Game 5 lies beyond the expected 3, so the list grows to 5 entries, with a 0 for the missing
    // game 4, and a warning is logged.
    EXPECT_EQ(keeper.getScoresForCap(2, 3), (std::vector<float>{0.5f, 0, 1, 0, 1}));
    EXPECT_EQ(t.console.count(LogType::Warning, "Saved scores count and expectedCount do not match!"), 1);
}

TEST_F(ScoreKeeping, APrefixReadTakesEveryKeyThatStartsWithItButAChapterReadOnlyItsOwnChapter) {
    ScoreKeeper& keeper = open();
    keeper.setScore("cap1game1", 1.0f);
    keeper.setScore("cap12game3", 0.5f);
    keeper.setScore("cap1game0", 1.0f);  // no game 0: skipped
    // "cap12game3" starts with "cap1" too, so its 0.5 shows up as game 3 here but not in the read
    // of chapter 1 below.
    EXPECT_EQ(keeper.getScoresStartingWith("cap1", 3), (std::vector<float>{1, 0, 0.5f}));
    EXPECT_EQ(keeper.getScoresForCap(1, 3), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(keeper.getScoresForCap(12, 3), (std::vector<float>{0, 0, 0.5f}));
}

TEST_F(ScoreKeeping, ClearingStartsTheProfileAnewInBothStores) {
    ScoreKeeper& keeper = open();
    keeper.setScore("cap1game1", 1.0f);
    keeper.ClearSavedData();
    EXPECT_EQ(keeper.saveFile->content(), json({{"profile", "Ana"}}));
    ScoreKeeper::CleanUp();
    fs::remove(OskUtils::Data::IO::AndroidSaveFileIO::pathOf("Ana_points.sav"));  // the preferences copy is read then
    // A score left behind in the preferences copy would come back here as 1.
    EXPECT_EQ(open().getScore("cap1game1"), 0.0f);
}

TEST(DefaultSceneNameHandler, TurnsChapterAndGameIntoAKeyAndBack) {
    DefaultSceneNameHandler handler;
    EXPECT_EQ(handler.contruct(2, 3), "cap2game3");
    EXPECT_EQ(handler.contruct(12, 4), "cap12game4");
    struct Case {
        const char* key;
        int chapter, game;
    };
    // A part that is not a number becomes 0 on its own: "cap2gamex" keeps chapter 2 and "capgame7"
    // keeps game 7.
    for (Case c : {Case{"cap12game4", 12, 4}, Case{"cap2game3", 2, 3}, Case{"profile", 0, 0}, Case{"cap2gamex", 2, 0},
                   Case{"capgame7", 0, 7}}) {
        EXPECT_EQ(handler.parse(c.key), (std::array<int, 2>{c.chapter, c.game})) << c.key;
    }
}

TEST(ScoreKeeperDeathTest, AKeeperWithoutASceneNameHandlerIsAProgrammerError) {
    TestWorld t;
    // A missing handler ends the process instead of throwing, so the call needs a death test and
    // messageOf() would not do.
    EXPECT_DEATH(ScoreKeeper::createInstance("child", false, nullptr), "the score keeper needs a scene name handler");
}
