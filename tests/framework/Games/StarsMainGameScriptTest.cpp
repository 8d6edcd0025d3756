// A tiny quiz on the stars game base: its answers are numbers, the bot answers through
// the base's operations, and the real "Outro" scene shows the stars.
#include "framework/Games/StarsMainGameScript.h"

#include <gtest/gtest.h>

#include "engine/Scene/ComponentRegistry.h"
#include "framework/Games/DefaultStarsScoreGeter.h"
#include "framework/Games/GenericMainGameScript.h"
#include "framework/Games/StarsOutro.h"
#include "framework/Games/StarsScoreHelper.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "tests/framework/Games/GameFixture.h"

using namespace OskUtils::Interface;
using namespace OskUtils::Interface::InterfacePlayList;
using engine::LogType;

class TinyStarsQuiz : public StarsMainGameScript<int> {
public:
    static void reflect(engine::Fields<TinyStarsQuiz>& f) { f.base<StarsMainGameScript<int>>(); }
    // `good` of `questions` answered right at once, the others wrong first (answer 7), then right.
    void play(int questions, int good) {
        // play(8, 1) answers question 0 right at once and gives 7 first on the other seven. Their
        // later good answers are not counted, which leaves 1 good answer of 8.
        for (int q = 0; q < questions; ++q) {
            RegisterQuestion();
            if (q >= good) RegisterAnswer(7, false);
            RegisterAnswer(1, true);
        }
    }
};
REGISTER_COMPONENT(TinyStarsQuiz);

// Covers the generic base on its own, with text answers and without the questions and scores of
// the stars base.
class TinyBadAnswers : public GenericMainGameScript<std::string> {
public:
    static void reflect(engine::Fields<TinyBadAnswers>& f) { f.base<GenericMainGameScript<std::string>>(); }
};
REGISTER_COMPONENT(TinyBadAnswers);

namespace {
struct StarsGame : GameTest {
    // The stars games have a content folder of their own, with another cap1game1 and Outro than
    // the other game tests.
    StarsGame() : GameTest(OSK_TEST_DIR "/framework/Games/stars-content") {
        // The helper's state is static and outlives a test, so the geter, the last score and the
        // last scene are put back before the game opens.
        StarsScoreHelper::ResetScoreGeter();
        StarsScoreHelper::LastScore(0);
        StarsScoreHelper::LastGameScene("");
        open("cap1game1");
    }
    // A geter set by a test must not stay behind for later tests.
    ~StarsGame() override { StarsScoreHelper::ResetScoreGeter(); }
    TinyStarsQuiz& game() { return *t.world.findObjectOfType<TinyStarsQuiz>(); }
    StarsOutro* outro() { return t.world.findObjectOfType<StarsOutro>(); }
    int starsShown() {
        int shown = 0;
        // A star counts only when its parents are active as well, that is, when it can really be
        // seen.
        for (auto& star : outro()->stars) shown += star->activeInHierarchy() ? 1 : 0;
        return shown;
    }
};

// Ignores the percentage, so a 42 can only come from this geter and not from the default table.
struct FixedGeter : IStarsScoreGeter {
    int GetScore(int) override { return 42; }
};
}  // namespace

TEST(DefaultStarsScoreGeter, TurnsPercentagesIntoStarScoresAtTheTableEdges) {
    DefaultStarsScoreGeter geter;
    // The score changes at 17, 50 and 83, so each edge is tested together with the value just
    // below it. Values outside 0 to 100 fall into the first or the last step.
    for (auto [percentage, stars] : std::vector<std::pair<int, int>>{
             {-5, 0}, {0, 0}, {16, 0}, {17, 50}, {49, 50}, {50, 75}, {82, 75}, {83, 100}, {100, 100}, {250, 100}})
        EXPECT_EQ(geter.GetScore(percentage), stars) << percentage;
}

TEST_F(StarsGame, TheShareOfGoodFirstAnswersIsRoundedHalfToEvenAndGivesTheStarScore) {
    struct Case {
        int questions, good, percentage, stars;
    };
    // Halves go to the even neighbour: 1 of 8 is 12.5 and becomes 12, 3 of 8 is 37.5 and becomes
    // 38, 5 of 8 is 62.5 and becomes 62. One of 6 is 16.67, becomes 17 and so just reaches 50
    // stars. No question at all gives 0 instead of a division by zero.
    for (Case c : {Case{8, 1, 12, 0}, Case{6, 1, 17, 50}, Case{3, 2, 67, 75}, Case{6, 5, 83, 100}, Case{6, 4, 67, 75},
                   Case{8, 3, 38, 50}, Case{8, 5, 62, 75}, Case{8, 7, 88, 100}, Case{2, 1, 50, 75}, Case{0, 0, 0, 0}}) {
        // A game can end only once, so each case needs a freshly loaded one.
        open("cap1game1");
        game().play(c.questions, c.good);
        game().die();
        EXPECT_EQ(StarsScoreHelper::LastScore(), c.percentage) << c.good << " of " << c.questions;
        EXPECT_EQ(StarsScoreHelper::GetScore(), c.stars) << c.good << " of " << c.questions;
        EXPECT_EQ(t.console.count(LogType::Log, "GAME DONE WITH SCORE: " + std::to_string(c.stars) + " out of 100, should load outro screen"), 1);
        ASSERT_TRUE(settle());
        EXPECT_EQ(scene(), "Outro") << "also with no question at all";
        // Several cases share a star score and so the same log line. Without clearing, the count
        // of 1 above would fail.
        t.console.clear();
    }
}

TEST_F(StarsGame, AGoodAnswerAfterAWrongOneIsAcceptedButNotCounted) {
    game().RegisterQuestion();
    EXPECT_TRUE(game().RegisterAnswer(7, false));
    // The wrong answer 7 has already settled this question, so the good one returns false and the
    // count stays at 0.
    EXPECT_FALSE(game().RegisterAnswer(1, true));
    EXPECT_EQ(game().goodAnswerCount, 0);
    EXPECT_EQ(t.console.count(LogType::Warning, "Did not register good answer, since one was already registered for this question!"), 1);
}

TEST_F(StarsGame, TheSameWrongAnswerCountsOnceAndOnLaterQuestionsOnlyWhenBadAnswersAreKept) {
    for (bool keep : {false, true}) {
        open("cap1game1");
        game().keepBadAnswers = keep;
        game().RegisterQuestion();
        EXPECT_TRUE(game().RegisterAnswer(7, false));
        EXPECT_FALSE(game().RegisterAnswer(7, false));
        EXPECT_TRUE(game().RegisterAnswer(8, false));
        game().RegisterQuestion();
        // Without keepBadAnswers the new question forgets the 7, so it is new again and returns
        // true. With it the 7 is still known and returns false.
        EXPECT_EQ(game().RegisterAnswer(7, false), !keep) << "keepBadAnswers " << keep;
        // Repeated or refused answers do not change the number of questions; only the two
        // RegisterQuestion() calls do.
        EXPECT_EQ(game().totalAskedQuestions, 2);
    }
}

TEST_F(StarsGame, AnswersBeforeTheFirstQuestionAreRefusedAndNotCounted) {
    // Before the first question there is no list of bad answers to compare with, so the answer is
    // false with a warning, even though 7 was never given.
    EXPECT_FALSE(game().IsUniqueBadAnswer(7));
    EXPECT_EQ(t.console.count(LogType::Warning, "Call RegisterBadAnswer or ResetBadAnswers first!"), 1);
    EXPECT_FALSE(game().RegisterAnswer(1, true));
    EXPECT_EQ(t.console.count(LogType::Error, "Call RegisterQuestion first!"), 1);
    EXPECT_EQ(game().goodAnswerCount, 0);
    EXPECT_FALSE(game().answered);
}

TEST_F(StarsGame, MoreGoodAnswersThanQuestionsStoreNoScoreAndTheGameStaysInItsScene) {
    // 55 is a marker that one question could not produce as a percentage, so finding it again
    // shows that nothing was stored.
    StarsScoreHelper::LastScore(55);
    game().RegisterQuestion();
    // The count is set by hand to 2 good answers for 1 question, which would be 200 percent.
    game().goodAnswerCount = 2;
    game().die();
    EXPECT_EQ(t.console.count(LogType::Error, "Correct answer count cannot be bigger than the number of questions asked!"), 1);
    EXPECT_EQ(StarsScoreHelper::LastScore(), 55);
    EXPECT_FALSE(navigator().isLoading());
    EXPECT_TRUE(game().gameIsDead);
}

TEST_F(StarsGame, TheEndWithAStateWarnsAndEndsAsWithoutOneAndASecondEndOnlyWarns) {
    game().play(1, 1);
    // The state has no effect on the result: 1 good answer of 1 still gives 100, although 0 stands
    // for a bad end in the other games.
    game().die(0);
    EXPECT_EQ(t.console.count(LogType::Warning, "Use die() without int param isntead!"), 1);
    EXPECT_EQ(StarsScoreHelper::LastScore(), 100);
    game().die();
    EXPECT_EQ(t.console.count(LogType::Warning, "Cannot call die more than 1 time!!!"), 1);
    // The text is only the start of the log line. One match shows that the second die() did not
    // work out a score again.
    EXPECT_EQ(t.console.count(LogType::Log, "GAME DONE WITH SCORE"), 1);
}

TEST_F(StarsGame, AGameCanSetItsOwnScoreGeterAndGoBackToTheDefault) {
    StarsScoreHelper::LastScore(90);
    StarsScoreHelper::iGeter(std::make_shared<FixedGeter>());
    EXPECT_EQ(StarsScoreHelper::GetScore(), 42);
    StarsScoreHelper::ResetScoreGeter();
    // The stored percentage of 90 was untouched by the change of geter, and the default table
    // turns it into 100 again.
    EXPECT_EQ(StarsScoreHelper::GetScore(), 100);
}

TEST_F(StarsGame, TheOutroShowsOneStarAfterTheOtherWithASoundThenTheButtons) {
    struct Case {
        int questions, good, stars;
    };
    // Four of 4 is 100 percent and 3 stars, 3 of 4 is 75 percent, score 75 and 2 stars, 1 of 4 is
    // 25 percent, score 50 and 1 star. One of 8 rounds to 12 percent and gets none.
    for (Case c : {Case{4, 4, 3}, Case{4, 3, 2}, Case{4, 1, 1}, Case{8, 1, 0}}) {
        open("cap1game1");
        game().play(c.questions, c.good);
        game().die();
        ASSERT_TRUE(settle());
        ASSERT_EQ(scene(), "Outro");
        ASSERT_NE(outro(), nullptr);
        EXPECT_EQ(starsShown(), 0);
        EXPECT_FALSE(outro()->buttons->activeInHierarchy());
        // Just over half a second in, the first star is out but not yet the second, which shows
        // that they come one by one.
        t.stepSeconds(0.55);
        EXPECT_EQ(starsShown(), c.stars > 0 ? 1 : 0) << c.good << " of " << c.questions;
        // Time for three more steps, enough for the longest case with 3 stars and the buttons
        // after them.
        t.stepSeconds(0.7 * 3);
        EXPECT_EQ(starsShown(), c.stars) << c.good << " of " << c.questions;
        EXPECT_TRUE(outro()->buttons->activeInHierarchy());
        EXPECT_EQ(t.console.count(LogType::Log, std::to_string(c.stars) + " stars"), 1);
        EXPECT_EQ(t.console.count(LogType::Error), 0);
        t.console.clear();
    }
}

TEST_F(StarsGame, TheOutrosRestartPlaysTheGameAgain) {
    game().play(2, 2);
    game().die();
    ASSERT_TRUE(settle());
    // The buttons stay hidden until the stars are through, so a tap made earlier would not reach
    // Restart.
    t.stepSeconds(3);
    tapOn("Buttons/Restart");
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(), "cap1game1");
}

TEST_F(StarsGame, TheOutrosContinueGoesOnThroughTheChapterOrHomeWithoutOne) {
    // No question was asked, so the score is 0, but the outro is shown all the same.
    game().die();
    ASSERT_TRUE(settle());
    t.stepSeconds(3);
    tapOn("Buttons/Continue");
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(), "Interface") << "no chapter selected";

    ActionList::AddCapitol({{ActionType::GAME, "cap1game1"}, {ActionType::MOVIE, "c1part2", ActionSubType::PART}});
    // With a chapter selected, Continue follows its list: the game is action 0, so the film at
    // index 1 comes next.
    ActionList::currentChapterIndex = 0;
    open("cap1game1");
    game().die();
    ASSERT_TRUE(settle());
    t.stepSeconds(3);
    tapOn("Buttons/Continue");
    ASSERT_TRUE(settle());
    EXPECT_EQ(ActionList::chapters()[0].currentIndex, 1);
    EXPECT_TRUE(t.console.contains("Processing:c1part2"));
    EXPECT_EQ(scene(), "VideoPlayer");
}

TEST_F(StarsGame, WrongAnswersOfAGenericGameAreKeptUntilTheyAreReset) {
    // Loads a scene written in place, with a single object that holds the generic game, so no
    // content file is needed.
    t.loadSceneText(R"({"objects":[{"name":"G","components":[{"type":"TinyBadAnswers"}]}]})");
    auto& game = *t.world.findObjectOfType<TinyBadAnswers>();
    EXPECT_FALSE(game.IsUniqueBadAnswer("fox"));
    EXPECT_EQ(t.console.count(LogType::Warning, "Call RegisterBadAnswer or ResetBadAnswers first!"), 1);
    EXPECT_TRUE(game.RegisterBadAnswer("fox"));
    EXPECT_FALSE(game.RegisterBadAnswer("fox"));
    EXPECT_TRUE(game.RegisterBadAnswer("owl"));
    // The reset empties the list but leaves it ready for use, unlike the state before the first
    // answer, where the same question about "fox" gave false and a warning.
    game.ResetBadAnswers();
    EXPECT_TRUE(game.IsUniqueBadAnswer("fox"));
    // Asking with IsUniqueBadAnswer() does not record the answer, so registering "fox" right after
    // it still succeeds.
    EXPECT_TRUE(game.RegisterBadAnswer("fox"));
}
