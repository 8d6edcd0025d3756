// The find-the-house scene played headless by a bot that taps where the candidates are on
// screen: to the good end, to the bad end, and through the rules of a question.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/Physics/BoxCollider2D.h"
#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/Scene/Prefab.h"
#include "framework/Common/RandomInt.h"
#include "framework/Games/GameControl.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/Loading/LoadingScreen.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "framework/Sound/SoundManager.h"
#include "games/FindTheHouse/FindHouse.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

using engine::LogType;
using OskUtils::Interface::Video::MovieConfig;

namespace {

using Navigator = OskUtils::Interface::Navigation::Navigator;

using Prepared = GameTest::Process;

// Each test gets its own scene: the members at the bottom are built before the constructor body
// loads "cap4game1" and makes one step. The tests then wait with questionReady(), pick a candidate
// by its number, tap it where it stands, and read the effect from the game's fields and the
// console's log counts.
class FindTheHouse : public ::testing::Test {
protected:
    FindTheHouse() {
        // As the application does: the real loading screen covers every change of scene.
        GameTest::openScene(t, "cap4game1");
        t.step();
    }

    // Looks the game up on every call and dereferences the result unchecked, so it may be used
    // only while the game's scene is loaded.
    FindHouse& game() { return *t.world.findObjectOfType<FindHouse>(); }
    int hearts() { return game().lifeHUD->currentLifes(); }
    int logged(const char* line) { return t.console.count(LogType::Log, line); }

    // A dead game also ends the wait, so true does not prove that canClick is set; a test that may
    // lose has to look at gameIsDead itself.
    bool questionReady() { return t.stepUntil([&] { return game().canClick || game().gameIsDead; }, 400); }

    void tap(const engine::GameObject& go) {
        GameTest::tapWorldPoint(t, go.transform().position());
    }
    engine::GameObject& candidate(int i) { return *game().downHouses[size_t(i)]; }
    // Returns an index into downHouses, or -1 when no candidate has the missing number. A -1 must
    // not reach candidate(), where size_t(-1) lies far outside the list.
    int rightCandidate() {
        for (int i = 0; i < int(game().downHouses.size()); ++i)
            if (game().downNumber(i) == game().missingNumber()) return i;
        return -1;
    }
    // The indices are a snapshot: taps made while walking through them do not change the list.
    std::vector<int> wrongCandidates() {
        std::vector<int> out;
        for (int i = 0; i < int(game().downHouses.size()); ++i)
            if (game().downNumber(i) != game().missingNumber()) out.push_back(i);
        return out;
    }

    // The street counts 0, 1, 2 or 2, 1, 0; the candidates hold each number once.
    void expectAWellFormedQuestion() {
        FindHouse& g = game();
        EXPECT_EQ(g.upNumber(1), 1);
        // With numbers from 0 upward, a sum of 2 and a left end other than 1 leave only 0 and 2,
        // or 2 and 0.
        EXPECT_EQ(g.upNumber(0) + g.upNumber(2), 2);
        EXPECT_NE(g.upNumber(0), 1);
        std::set<int> offered;
        for (int i = 0; i < 3; ++i) offered.insert(g.downNumber(i));
        // Three inserts give three members only if no number repeats; candidates 0, 2, 2 would
        // leave {0, 2} and fail.
        EXPECT_EQ(offered, (std::set<int>{0, 1, 2}));
        std::set<int> looks;
        // Both rows go into one set, so a look shared between the street and the candidates is
        // caught as well as one repeated within a row.
        for (auto& s : g.upHouseHouses) looks.insert(int(s->CurrentChildIndex()));
        for (auto& s : g.downHouseHouses) looks.insert(int(s->CurrentChildIndex()));
        EXPECT_EQ(looks.size(), 6u) << "no look twice in a question";
        // Exactly the asked house is hidden: with a hidden index of 1 the street must be active,
        // inactive, active.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g.upHouses[size_t(i)]->activeSelf(), i != g.currentHiddenUpHouseIndex);
        EXPECT_TRUE(g.questionPanel->activeSelf());
        EXPECT_FLOAT_EQ(g.questionPanel->transform().position().x,
                        g.upHouses[size_t(g.currentHiddenUpHouseIndex)]->transform().position().x);
    }

    // Declared before the world because members are built in this order and destroyed in reverse:
    // the process setup is there before t and outlives it.
    Prepared prepared;
    TestWorld t;
};

// A failed ASSERT_TRUE leaves only this helper, not the calling test; it keeps the lines after it
// from dereferencing an empty config.
void expectEnd(const char* movie) {
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, movie);
    EXPECT_EQ(config->prevScene, "cap4game1");
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
}

}  // namespace

TEST_F(FindTheHouse, TheBotFindsEveryMissingHouseAndWins) {
    // Checked before the first tap, so a complaint from opening the scene is not put down to play.
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
    for (int question = 0; question < 3; ++question) {
        ASSERT_TRUE(questionReady()) << "question " << question;
        expectAWellFormedQuestion();
        const int right = rightCandidate();
        ASSERT_GE(right, 0);
        // Copied before the tap, so the landing place is compared with this question's gap
        // whatever index the game holds later.
        const engine::Vector3 gap = game().upHouses[size_t(game().currentHiddenUpHouseIndex)]->transform().position();
        tap(candidate(right));
        EXPECT_EQ(logged("Good click!"), question + 1);
        EXPECT_FALSE(game().canClick);
        EXPECT_FALSE(game().questionPanel->activeSelf());
        // houseMoveSpeed is used as a duration in seconds; the extra 0.05 lets the move finish
        // before positions are read.
        t.stepSeconds(game().houseMoveSpeed + 0.05);
        engine::Transform& moved = candidate(right).transform();
        EXPECT_NEAR(moved.position().x, gap.x, 1e-3);
        EXPECT_NEAR(moved.position().y, gap.y, 1e-3);
        EXPECT_NEAR(moved.localScale().x, 1, 1e-3);
        // The candidates are sorted into right and wrong again here, so the next question must not
        // have been asked yet.
        for (int other : wrongCandidates()) EXPECT_NEAR(candidate(other).transform().position().y, -10, 1e-3);
        EXPECT_FALSE(game().downPanels[size_t(right)]->activeSelf());
    }
    EXPECT_EQ(hearts(), 5);
    // The wait ends when the film is handed over, while the game is still there to be read through
    // game().
    ASSERT_TRUE(t.stepUntil([] { return MovieConfig::Exists(); }, 300));
    EXPECT_EQ(game().asked, 3);
    EXPECT_EQ(logged("END GAME GOOD!"), 1);
    expectEnd("c4o1g.mp4");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(FindTheHouse, WrongHousesCostHeartsUntilTheGameIsLost) {
    // Two wrong houses in each of the first two questions, then one more: five hearts.
    for (int question = 0; question < 3 && !game().gameIsDead; ++question) {
        ASSERT_TRUE(questionReady());
        // The list is made once per question; the check inside stops the bot as soon as the last
        // heart is gone.
        for (int wrong : wrongCandidates()) {
            if (game().gameIsDead) break;
            tap(candidate(wrong));
        }
        if (!game().gameIsDead) tap(candidate(rightCandidate()));
    }
    EXPECT_TRUE(game().gameIsDead);
    EXPECT_EQ(logged("Bad click!"), 5);
    EXPECT_EQ(logged("END GAME BAD!"), 1);
    // Only the first two questions get their right tap, since the game is already lost in the
    // third.
    EXPECT_EQ(logged("Good click!"), 2);
    EXPECT_FALSE(game().canClick);
    ASSERT_TRUE(t.stepUntil([] { return MovieConfig::Exists(); }, 300));
    expectEnd("c4o1b.mp4");
}

TEST_F(FindTheHouse, AWrongHouseTappedAgainCostsNothing) {
    ASSERT_TRUE(questionReady());
    const int wrong = wrongCandidates().front();
    tap(candidate(wrong));
    tap(candidate(wrong));
    tap(candidate(wrong));
    EXPECT_EQ(hearts(), 4);
    EXPECT_EQ(logged("Bad click!"), 1);
    // A wrong tap leaves the question open, which is what allows the right tap that follows.
    EXPECT_TRUE(game().canClick);
    // The next question forgets it.
    tap(candidate(rightCandidate()));
    t.stepSeconds(game().houseMoveSpeed + 0.05);
    ASSERT_TRUE(t.stepUntil([&] { return game().asked == 1; }, 300));
    ASSERT_TRUE(questionReady());
    EXPECT_TRUE(game().alreadyClicked.empty());
}

TEST_F(FindTheHouse, EveryQuestionCountsAroundTheMiddleHouseWithoutRepeatingALook) {
    ASSERT_TRUE(questionReady());
    std::set<int> missing;
    std::set<int> firstNumbers;
    for (int question = 0; question < 60; ++question) {
        // Asks directly, with no answer or veil in between, so many draws fit in one test. Both
        // sets checked after the loop rely on chance: 60 draws make it very unlikely that a
        // possible value stays unseen.
        game().DoAsk();
        expectAWellFormedQuestion();
        missing.insert(game().currentHiddenUpHouseIndex);
        firstNumbers.insert(game().upNumber(0));
    }
    EXPECT_EQ(missing, (std::set<int>{0, 1, 2})) << "any house can be the missing one";
    EXPECT_EQ(firstNumbers, (std::set<int>{0, 2})) << "the street counts up and down";
}

TEST_F(FindTheHouse, TheNextQuestionBringsTheCandidatesBackSmallUnderTheVeil) {
    ASSERT_TRUE(questionReady());
    // A copy taken before any house moves, to compare with after the veil.
    std::vector<engine::Vector3> start = game().downHouseOriginalPositions;
    tap(candidate(rightCandidate()));
    ASSERT_TRUE(t.stepUntil([&] { return game().asked == 1; }, 300));
    EXPECT_FALSE(game().canClick);
    // Taps while the veil covers the street are not taken.
    ASSERT_TRUE(t.stepUntil([&] { return game().FSCreen->CurrentState() == OskUtils::Visual::FadeState::VISIBLE; }, 300));
    tap(candidate(wrongCandidates().front()));
    // All five hearts remain although a wrong house was tapped, which shows that the tap was
    // ignored.
    EXPECT_EQ(hearts(), 5);
    ASSERT_TRUE(questionReady());
    t.step(2);
    for (int i = 0; i < 3; ++i) {
        engine::Transform& c = candidate(i).transform();
        EXPECT_FLOAT_EQ(c.position().x, start[size_t(i)].x);
        EXPECT_FLOAT_EQ(c.position().y, start[size_t(i)].y);
        // A house that filled a gap had grown to scale 1, so 0.6 shows that the new question
        // shrank it again.
        EXPECT_NEAR(c.localScale().x, 0.6, 1e-4);
        EXPECT_TRUE(game().downPanels[size_t(i)]->activeSelf());
        EXPECT_EQ(game().downCircleRenderer[size_t(i)]->sortingLayerName, "foreground2");
    }
    expectAWellFormedQuestion();
}

TEST_F(FindTheHouse, TheCandidatesAreFingerSizedAndOnScreen) {
    engine::Camera* camera = engine::Camera::main();
    for (int i = 0; i < 3; ++i) {
        auto* box = candidate(i).getComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        float scale = candidate(i).transform().localScale().x;
        // The scale counts: at 0.6 a side must measure at least 2.5, as 2.5 * 0.6 * 100 = 150.
        EXPECT_GE(box->size.x * scale * 100, 150);
        EXPECT_GE(box->size.y * scale * 100, 150);
        // Only the candidate's position is tested against the 1920 by 1080 screen, not the edges
        // of its box.
        engine::Vector3 s = camera->worldToScreenPoint(candidate(i).transform().position());
        EXPECT_TRUE(s.x > 0 && s.x < 1920 && s.y > 0 && s.y < 1080);
    }
}
