// The children-and-sleighs game in its real scene, played by taps at the figures, the
// row children and the row sleighs where the child sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Scene/SceneManager.h"
#include "engine/UI/RectTransform.h"
#include "engine/Video/VideoPlayer.h"
#include "framework/Games/LifeHUD.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/FullscreenPlayer.h"
#include "games/ChildrenAndSleighs/ChildVariant.h"
#include "games/ChildrenAndSleighs/ChildrenWithSleighsGame.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

using engine::LogType;
using OskUtils::Interface::Navigation::Navigator;
using OskUtils::Interface::Video::FullscreenPlayer;
using OskUtils::Visual::FadeState;
using Game = ChildrenWithSleighsGame;

namespace {

// A figure in this state is completed with a child from the row.
constexpr ChildState EMPTY_SLEIGH = ChildState::INACTIVED_CHILD_WITH_SLEIGH;
// A figure in this state is completed with a sleigh from the row. The third state,
// ACTIVED_CHILD_WITH_SLEIGH, is a complete figure and needs nothing.
constexpr ChildState NO_SLEIGH = ChildState::ACTIVED_CHILD_WITHOUT_SLEIGH;

std::string activeScene() { return engine::SceneManager::instance().getActiveScene().name(); }

// Holds a world with the game's scene loaded and the first round already on screen. The helpers
// read the game's own fields for state but act on it through taps, so a test goes through the same
// input path as a player.
class ChildrenAndSleighsGame : public ::testing::Test {
protected:
    // The one step at the end runs the scene's first frame. Tests rely on it: several look up
    // figures at once, without waiting.
    ChildrenAndSleighsGame() {
        FullscreenPlayer::isDebug = false;  // the outro plays the game's record, as after start-up
        GameTest::openScene(t, "cap1game1");
        t.step();
    }
    // The flag is static and outlives the fixture, so it is put back for whatever runs next in the
    // same process.
    ~ChildrenAndSleighsGame() override { FullscreenPlayer::isDebug = true; }

    // Looked up anew on each call, because a restart loads the scene again and a reference kept
    // across it would point at the old game. The result is dereferenced unchecked, so call it only
    // while the game's scene is loaded.
    Game& game() { return *t.world.findObjectOfType<Game>(); }
    int hearts() { return t.world.findObjectOfType<OskUtils::Interface::LifeHUD>()->currentLifes(); }
    void tap(const engine::GameObject& object) { GameTest::tapWorldPoint(t, object.transform().position()); }
    void tap(const Children& figure) { tap(figure.gameObject()); }
    engine::GameObject& rowChild(size_t i) { return game()._clickableChildrens.at(i)->gameObject(); }
    engine::GameObject& rowSleigh(size_t i) { return *game()._sleighs.at(i); }

    // Returns the first match in spawn order, or null when no figure is in that state. A round of
    // two figures has no NO_SLEIGH figure, so tests that need one call untilThreeFigures() first.
    Children* figureIn(ChildState state) {
        for (auto& figure : game()._spawnedChildrens)
            if (figure->State() == state) return figure.get();
        return nullptr;
    }
    // A snapshot of raw pointers to figures the game owns. It is not updated when a figure is
    // completed, and it must be taken again after a new round is spawned.
    std::vector<Children*> incomplete() {
        std::vector<Children*> out;
        for (auto& figure : game()._spawnedChildrens)
            if (!figure->IsComplete()) out.push_back(figure.get());
        return out;
    }
    // The game keeps three separate picks: a row child, a row sleigh and a figure. A cleared
    // selection means that all three are unset.
    bool nothingPicked() { return !game()._bubbleChild && !game()._sleigh && !game()._topChildren; }
    // Also returns true when the game has ended, so that a lost or won game does not use up the
    // whole wait. A caller that needs a running game must check that itself.
    bool waitForTaps() { return t.stepUntil([&] { return game()._canClick || game().gameIsDead; }, 600); }
    // Spawns rounds until one has three figures: the game's used patterns are forgotten first.
    void untilThreeFigures() {
        // The limit of 100 turns a game that never draws three figures into a failed test instead
        // of an endless loop.
        for (int i = 0; i < 100 && game()._spawnedChildrens.size() != 3; ++i) {
            game()._usedSequences.clear();
            game().SpawnChilds();
        }
        // A fatal assertion leaves just this helper, not the test that called it. The calling test
        // goes on after a failure here.
        ASSERT_EQ(game()._spawnedChildrens.size(), 3u);
    }

    // The outro of the result plays in the video scene; its restart opens this game again.
    void outroNamedAndRestartPlaysAgain(const std::string& film) {
        // The scene's name alone is not enough: the player and its button are looked up right
        // after this, so loading must be over as well.
        ASSERT_TRUE(t.stepUntilWithin([&] { return activeScene() == "VideoPlayer" && !Navigator::getInstance().isLoading(); }, 30));
        FullscreenPlayer* player = t.world.findObjectOfType<FullscreenPlayer>();
        // Both pointers are checked fatally because the lines below dereference them.
        ASSERT_TRUE(player && player->config);
        // The config is what the game asked for, while the path checked further down is what the
        // player really opened. Comparing both catches a film lost between the two.
        EXPECT_EQ(player->config->targetMovie, film);
        EXPECT_EQ(player->config->prevScene, "cap1game1");
        ASSERT_TRUE(player->video);
        EXPECT_EQ(player->video->path(), film) << "the film the scene opened";
        ASSERT_TRUE(player->restartButton && player->restartButton->gameObject().activeInHierarchy());
        // The tap goes to the middle of the button: a rectangle at x 100 with width 200 is tapped
        // at x 200.
        engine::Rect button = player->restartButton->gameObject().getComponent<engine::RectTransform>()->screenRect();
        t.tap({button.x + button.width / 2, button.y + button.height / 2});
        ASSERT_TRUE(t.stepUntilWithin([&] { return activeScene() == "cap1game1" && !Navigator::getInstance().isLoading(); }, 30));
        // From here game() finds the newly loaded instance, so these checks show that nothing of
        // the finished game was carried over.
        EXPECT_FALSE(game().gameIsDead);
        EXPECT_EQ(game()._roundIndex, 0);
        EXPECT_EQ(hearts(), 5);
        EXPECT_FALSE(game()._spawnedChildrens.empty()) << "a new first round";
    }

    // Members are built in the order of declaration and destroyed in reverse, so the process
    // set-up exists before the world and is still there while the world goes away.
    GameTest::Process process;
    TestWorld t;
};

}  // namespace

// Plays a whole game without a mistake. The log counts at the end are compared with what the bot
// did, so they hold for whatever figures were drawn.
TEST_F(ChildrenAndSleighsGame, ABotCompletesEveryFigureOfFourRoundsAndTheRestartPlaysAgain) {
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    std::set<std::string> patterns;
    int completed = 0;
    for (int round = 0; round < game()._rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(waitForTaps());
        // insert() reports false in second when the pattern is already in the set, which is how a
        // repeated round would show.
        EXPECT_TRUE(patterns.insert(game().pattern()).second) << "the figures of a round come once a game";
        // Taken once per round. The index i also chooses the row slot, so with two open figures
        // the bot uses slots 0 and 1.
        std::vector<Children*> open = incomplete();
        for (size_t i = 0; i < open.size(); ++i) {
            Children& figure = *open[i];
            // Read before the taps, since completing the figure changes its state.
            bool wantsChild = figure.State() == EMPTY_SLEIGH;
            engine::GameObject& part = wantsChild ? rowChild(i) : rowSleigh(i);
            // Also read before the taps, to have the picked child's variant for comparison with
            // the figure afterwards.
            int rowVariant = int(game()._clickableChildrens[i]->CurrentChildIndex());
            // The figure first, then the part; in the next round the other way round.
            if (round % 2 == 0) {
                tap(figure);
                tap(part);
            } else {
                tap(part);
                tap(figure);
            }
            ASSERT_TRUE(figure.IsComplete());
            EXPECT_EQ(figure.Face(), ChildVariant::happyFace);
            if (wantsChild) {
                // Just the empty sleigh is compared: a figure that lacked a sleigh already has its
                // own child, which need not match the row.
                EXPECT_EQ(figure.Variant(), rowVariant) << "the empty sleigh takes the picked child";
            }
            EXPECT_TRUE(figure.sleigh->activeSelf());
            EXPECT_EQ(figure._spriteRenderer->color, engine::Color::white());
            EXPECT_TRUE(nothingPicked());
            ++completed;
        }
        EXPECT_FALSE(game()._canClick) << "a won round takes no taps";
        EXPECT_EQ(game()._roundIndex, round + 1);
    }
    // The end does not come with the last tap, so frames are stepped until the game reports it.
    ASSERT_TRUE(t.stepUntil([&] { return game().gameIsDead; }, 300));
    EXPECT_EQ(t.console.count(LogType::Log, "Good! Round completed!"), game()._rounds);
    // A round's last figure logs the round message instead of this one. With 6 figures completed
    // over 4 rounds, 4 would log the round message and 2 the praise.
    EXPECT_EQ(t.console.count(LogType::Log, "Good click!"), completed - game()._rounds) << "praise for every figure but a round's last";
    EXPECT_EQ(t.console.count(LogType::Log, "GAME OVER!"), 1);
    EXPECT_EQ(t.console.count(LogType::Log, "Verification fail!"), 0);
    EXPECT_EQ(hearts(), 5);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    outroNamedAndRestartPlaysAgain("c1o1g.mp4");
}

// Makes five wrong pairs in a row, one for each heart, by offering a sleigh to a figure that
// already has one.
TEST_F(ChildrenAndSleighsGame, ABotThatGivesEmptySleighsASleighLosesEveryHeart) {
    for (int heartsLeft = 4; heartsLeft >= 0; --heartsLeft) {
        ASSERT_TRUE(waitForTaps());
        Children* empty = figureIn(EMPTY_SLEIGH);
        ASSERT_NE(empty, nullptr) << "every round has an empty sleigh";
        // The sleigh has to be tapped before the figure. Selecting an empty sleigh first covers
        // the sleigh row, the second tap would be ignored, and no heart would be lost.
        tap(rowSleigh(0));
        tap(*empty);
        EXPECT_EQ(hearts(), heartsLeft);
        EXPECT_FALSE(game()._canClick) << "taps wait after a wrong pair";
        EXPECT_FALSE(empty->IsComplete());
    }
    EXPECT_TRUE(game().gameIsDead);
    // Four and not five: the wrong pair that takes the last heart logs the bad end instead.
    EXPECT_EQ(t.console.count(LogType::Log, "Verification fail!"), 4);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME BAD!"), 1);
    EXPECT_EQ(t.console.count(LogType::Log, "GAME OVER!"), 0);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    outroNamedAndRestartPlaysAgain("c1o1b.mp4");
}

// Spawns many rounds directly, without playing them, and checks the rules of the layout on each
// one.
TEST_F(ChildrenAndSleighsGame, ThreeFiguresShowEveryStateOnceAndTwoAnEmptySleighAndACompleteOne) {
    std::set<size_t> counts;
    for (int spawn = 0; spawn < 200; ++spawn) {
        // Without this the 200 spawns would soon run out of unused patterns, since there are just
        // eight.
        game()._usedSequences.clear();
        game().SpawnChilds();
        std::string states = game().pattern();
        // A pattern has one digit per figure in order of place. Sorting drops the order, so "201"
        // and "120" both become "012" and just the set of states is compared.
        std::sort(states.begin(), states.end());
        size_t n = game()._spawnedChildrens.size();
        counts.insert(n);
        ASSERT_EQ(states, n == 3 ? "012" : "01") << game().pattern();
        // Figures, and the children of the row, are different children.
        std::set<int> children;
        for (size_t i = 0; i < n; ++i) {
            Children& figure = *game()._spawnedChildrens[i];
            // The places depend on the number of figures, so the expected table is chosen by n.
            engine::Vector3 at = n == 3 ? Game::threeFigures[i] : Game::twoFigures[i];
            ASSERT_EQ(figure.transform().position(), at);
            children.insert(figure.Variant());
        }
        for (auto& child : game()._clickableChildrens) {
            children.insert(int(child->CurrentChildIndex()));
            ASSERT_EQ(int(ChildVariant::faces(*child)->CurrentChildIndex()), ChildVariant::happyFace);
        }
        // A set keeps one copy of equal values, so its size reaches the sum only if no child
        // appears twice. Three figures and a row of three would have to give 6.
        ASSERT_EQ(children.size(), n + game()._clickableChildrens.size());
    }
    EXPECT_EQ(counts, (std::set<size_t>{2, 3}));
}

// There are 2 orders of two figures and 6 orders of three, which makes the eight patterns. The
// opening of the scene has already used one, so the loop starts at 1 and spawns seven more.
TEST_F(ChildrenAndSleighsGame, NoRoundRepeatsTheFiguresOfAnEarlierRound) {
    // Every one of the eight patterns once, then the game has none left to show.
    for (int round = 1; round < Game::patternCount; ++round) game().SpawnChilds();
    std::set<std::string> played(game()._usedSequences.begin(), game()._usedSequences.end());
    EXPECT_EQ(played, (std::set<std::string>{"01", "10", "012", "021", "102", "120", "201", "210"}));
    // Logged once for each pattern that is accepted, the one of the opening scene included.
    EXPECT_EQ(t.console.count(LogType::Log, "Used: False"), Game::patternCount);
    EXPECT_GT(t.console.count(LogType::Log, "Used: True"), 0) << "a pattern drawn again was drawn anew";
    // Past them the patterns come again with a warning rather than a redraw that never ends.
    game().SpawnChilds();
    EXPECT_EQ(t.console.count(LogType::Warning, "Every pattern of figures was played; the patterns come again"), 1);
    // The ninth spawn empties the list of used patterns and then records its own, which leaves one
    // entry.
    EXPECT_EQ(game()._usedSequences.size(), 1u);
}

// Picks one of each row but no figure, so there is no pair to judge. The game blocks taps for a
// second, then drops both picks.
TEST_F(ChildrenAndSleighsGame, AChildAndASleighPickedWithoutAFigureClearAfterASecondAndCostNothing) {
    tap(rowChild(1));
    tap(rowSleigh(2));
    EXPECT_TRUE(game()._bubbleChild && game()._sleigh);
    EXPECT_FALSE(game()._canClick);
    t.stepSeconds(0.5);
    EXPECT_TRUE(game()._bubbleChild && game()._sleigh) << "still picked before the second is out";
    EXPECT_NEAR(game()._clickedChildrenRenderer->color.a, 0.5f, 1e-4);
    // Together with the half second above this makes 1.05 seconds, just past the one-second wait.
    t.stepSeconds(0.55);
    EXPECT_TRUE(nothingPicked());
    EXPECT_TRUE(game()._canClick);
    // White with full alpha: the fade to 0.5 that marked the pick has to be undone too, not just
    // the pick itself.
    EXPECT_EQ(ChildVariant::sprite(*game()._clickableChildrens[1])->color, engine::Color::white());
    EXPECT_EQ(game()._sleighs[2]->getComponent<engine::SpriteRenderer>()->color, engine::Color::white());
    EXPECT_EQ(hearts(), 5);
    EXPECT_EQ(t.console.count(LogType::Log, "Verification fail!"), 0);
}

// Covers two ways to drop a selection without being judged: a second tap in the same row, and a
// second figure.
TEST_F(ChildrenAndSleighsGame, ASecondRowTapUndoesThePickAndASecondFigureClearsEverySelection) {
    tap(rowChild(0));
    tap(rowChild(2));
    // The second child does not replace the first as the pick; after two taps in a row nothing is
    // selected.
    EXPECT_TRUE(nothingPicked()) << "the second tap undoes the pick";
    EXPECT_EQ(ChildVariant::sprite(*game()._clickableChildrens[0])->color, engine::Color::white());

    untilThreeFigures();
    std::vector<Children*> open = incomplete();
    // One of three figures is complete from the start, so two are left to tap.
    ASSERT_EQ(open.size(), 2u);
    tap(*open[0]);
    EXPECT_EQ(game()._topChildren.get(), open[0]);
    tap(*open[1]);
    EXPECT_TRUE(nothingPicked());
    // A figure holds a target renderer while it is selected, so an empty one shows that the fade
    // was called off.
    EXPECT_FALSE(open[0]->_targetRenderer) << "the first figure is no longer selected";
    EXPECT_FALSE(open[1]->_targetRenderer) << "nor is the second";
    EXPECT_EQ(hearts(), 5);
}

TEST_F(ChildrenAndSleighsGame, ACompleteFigureIgnoresTaps) {
    Children* complete = figureIn(ChildState::ACTIVED_CHILD_WITH_SLEIGH);
    ASSERT_NE(complete, nullptr);
    // A sleigh is picked first so that a pair would be judged if the complete figure took the tap.
    // Taps staying open shows that no judgement took place.
    tap(rowSleigh(0));
    tap(*complete);
    EXPECT_FALSE(game()._topChildren);
    EXPECT_TRUE(game()._canClick);
    EXPECT_EQ(hearts(), 5);
}

TEST_F(ChildrenAndSleighsGame, ASelectedFigureFadesThePartItHasAndCoversTheRowThatCannotCompleteIt) {
    untilThreeFigures();
    // Three figures hold each state once, so the lookup cannot return null here, nor for the other
    // figure below.
    Children& empty = *figureIn(EMPTY_SLEIGH);
    tap(empty);
    // Gives the fade time to reach its end value before the alpha is read.
    t.stepSeconds(0.3);
    EXPECT_NEAR(empty.sleigh->getComponent<engine::SpriteRenderer>()->color.a, 0.5f, 1e-4) << "the sleigh of an empty sleigh fades";
    EXPECT_TRUE(game()._sleighsBubbleOverlay->activeSelf());
    EXPECT_FALSE(game()._childrenBubbleOveraly->activeSelf());
    tap(rowSleigh(1));
    EXPECT_FALSE(game()._sleigh) << "a covered row takes no picks";
    // A second tap on the selected figure lets it go, which uncovers the row and restores its
    // colour.
    tap(empty);
    EXPECT_FALSE(game()._sleighsBubbleOverlay->activeSelf());
    EXPECT_EQ(empty.sleigh->getComponent<engine::SpriteRenderer>()->color, engine::Color::white());

    Children& alone = *figureIn(NO_SLEIGH);
    tap(alone);
    t.stepSeconds(0.3);
    EXPECT_NEAR(alone._spriteRenderer->color.a, 0.5f, 1e-4) << "the child without a sleigh fades";
    EXPECT_TRUE(game()._childrenBubbleOveraly->activeSelf());
    // The same sleigh that was refused above is taken now, because this figure lacks a sleigh and
    // has just the children's row covered.
    tap(rowSleigh(1));
    EXPECT_TRUE(alone.IsComplete());
    EXPECT_FALSE(game()._childrenBubbleOveraly->activeSelf());
    EXPECT_EQ(hearts(), 5);
}

// The figure already has a child, so a second child is the wrong part. The pair stays visible for
// a second before the picks are dropped.
TEST_F(ChildrenAndSleighsGame, AWrongPairCostsAHeartAndTapsComeBackAfterASecond) {
    untilThreeFigures();
    Children& alone = *figureIn(NO_SLEIGH);
    tap(rowChild(0));
    tap(alone);
    EXPECT_EQ(hearts(), 4);
    EXPECT_EQ(t.console.count(LogType::Log, "Verification fail!"), 1);
    EXPECT_FALSE(alone.IsComplete());
    t.stepSeconds(0.9);
    EXPECT_FALSE(game()._canClick);
    EXPECT_EQ(game()._topChildren.get(), &alone) << "the wrong pair shows for a second";
    // 0.9 and 0.15 seconds make 1.05, so the two checks stand on either side of the one-second
    // wait.
    t.stepSeconds(0.15);
    EXPECT_TRUE(game()._canClick);
    EXPECT_TRUE(nothingPicked());
}

TEST_F(ChildrenAndSleighsGame, AWonRoundFadesToANewRoundAndTapsWaitUntilTheVeilHasLifted) {
    // A copy, since the game's pattern changes when the next round is laid out.
    const std::string first = game().pattern();
    for (Children* figure : incomplete()) {
        tap(*figure);
        // The state is read after the figure is selected but before the part completes it, so it
        // still tells which row is needed. Slot 0 serves for each figure in turn.
        tap(figure->State() == EMPTY_SLEIGH ? rowChild(0) : rowSleigh(0));
    }
    EXPECT_EQ(t.console.count(LogType::Log, "Good! Round completed!"), 1);
    EXPECT_EQ(game()._fsScreen->CurrentState(), FadeState::INVISIBLE) << "the praise comes first";
    ASSERT_TRUE(t.stepUntil([&] { return game()._fsScreen->CurrentState() == FadeState::VISIBLE; }, 300));
    EXPECT_EQ(game()._roundIndex, 1);
    EXPECT_NE(game().pattern(), first) << "the new round is laid out under the veil";
    EXPECT_FALSE(incomplete().empty());
    // The tap goes to an open figure of the new round, which would be selected if taps were taken
    // already.
    tap(*incomplete()[0]);
    EXPECT_FALSE(game()._topChildren) << "no taps under the veil";
    ASSERT_TRUE(waitForTaps());
    EXPECT_EQ(game()._fsScreen->CurrentState(), FadeState::INVISIBLE);
    EXPECT_EQ(hearts(), 5);
}

// Builds a bare scene with one game object for each case, and checks that a faulty field gives its
// message without stopping the test run.
TEST(ChildrenAndSleighsScene, FaultsOfTheSceneAreReportedWithTheirField) {
    struct Case {
        const char* fields;
        const char* error;
        bool figuresShow;
    };
    // The first case asks for 12 rounds, is cut to 8 and still shows figures. Without a prefab
    // there is nothing to spawn. Empty rows are reported, but the figures appear all the same.
    const Case cases[] = {
        {R"("_childrenPrefab": "ChildrenWithSleighsFigure", "_rounds": 12)",
         "field '_rounds' is 12, a game can play 1 to 8 rounds without repeating the figures; playing 8", true},
        {R"("_rounds": 3)", "field '_childrenPrefab' is not set; no figures can be shown", false},
        {R"("_childrenPrefab": "ChildrenWithSleighsFigure")", "fields '_clickableChildrens' and '_sleighs' hold 0 and 0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        GameTest::Process process;
        TestWorld t;
        t.loadSceneText(std::string(R"({"objects": [{"name": "Game", "components": [{"type": "ChildrenWithSleighsGame", "fields": {)") +
                        c.fields + "}}]}]}");
        t.step();
        Game* game = t.world.findObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
        // The bare scene can have more than one fault at a time, so just the message of this case
        // is counted.
        EXPECT_EQ(t.console.count(LogType::Error, c.error), 1);
        EXPECT_EQ(!game->_spawnedChildrens.empty(), c.figuresShow);
        EXPECT_LE(game->_rounds, Game::patternCount);
    }
}
