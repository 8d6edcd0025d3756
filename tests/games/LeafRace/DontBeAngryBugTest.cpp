// The leaf race in its real scene, played by taps at the leaves' screen positions.
#include <gtest/gtest.h>

#include <string>

#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/SceneManager.h"
#include "engine/UI/RectTransform.h"
#include "framework/Games/LifeHUD.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/FullscreenPlayer.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "games/LeafRace/DontBeAngryBug.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

using engine::LogType;
using engine::Vector3;
using OskUtils::Interface::Navigation::Navigator;
using OskUtils::Interface::Video::FullscreenPlayer;

namespace {

constexpr const char* SCENE = "cap2game4";
constexpr int FRAMES_PER_TURN = 60 * 12;  // a child's hop, the computer's turn and the next roll, with room to spare
constexpr int TRAMPOLINE_LEAF = 2, BACK_LEAF = 9;

// Compares the squared distance, so 1e-6 means closer than 0.001 units.
bool near(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-6f;
}

std::string activeScene() { return engine::SceneManager::instance().getActiveScene().name(); }

// Plays the race through taps and reads the result from the game's own numbers and the bugs'
// positions. Leaves are counted from 0, and -1 stands for a bug that is not on the path yet. Some
// tests set a bug down near the leaf they are about, to spare the race up to it.
class LeafRaceGame : public ::testing::Test {
protected:
    LeafRaceGame() {
        // As start-up leaves it: the video scene plays the film it is handed.
        FullscreenPlayer::isDebug = false;
        GameTest::openScene(t, SCENE);
        t.step();
    }

    // The flag is static and outlives the test, so it is put back for the tests that run later in
    // the same process.
    ~LeafRaceGame() override { FullscreenPlayer::isDebug = true; }

    // Looked up on each call, because the restart after an outro loads the scene again with a new
    // game object.
    DontBeAngryBug& game() { return *t.world.findObjectOfType<DontBeAngryBug>(); }
    int hearts() { return t.world.findObjectOfType<OskUtils::Interface::LifeHUD>()->currentLifes(); }
    engine::GameObject& leaf(int index) { return *game().leaves.at(size_t(index)); }
    Vector3 leafAt(int index) { return leaf(index).transform().position(); }
    void tapLeaf(int index) { GameTest::tapWorldPoint(t, leafAt(index)); }
    // Holds once the roll has stopped. From the start, a roll of 2 gives -1 + 2 = 1, the second
    // leaf.
    int rightLeaf() { return game().playerNumber + game().cubeNumber; }
    engine::GameObject& player() { return *game().playerBug; }
    engine::GameObject& enemy() { return *game().enemyBug; }

    // The child's next roll has stopped and waits for a tap (or the game has ended).
    bool waitForTaps() { return t.stepUntil([&] { return game().canClickLeaf || game().gameIsDead; }, FRAMES_PER_TURN); }
    bool waitForTheEnd() { return t.stepUntil([&] { return game().gameIsDead; }, FRAMES_PER_TURN); }

    // A bug set down on a leaf, as if it had hopped there.
    void putPlayerOn(int index) {
        // The number and the position must change together: the game reckons with the number, the
        // eye sees the position. Nothing hops here, so a special leaf does not act on a bug set
        // down this way.
        game().playerNumber = index;
        player().transform().setPosition(leafAt(index));
    }
    void putEnemyOn(int index) {
        game().enemyNumber = index;
        enemy().transform().setPosition(leafAt(index));
    }

    // Taps the right leaf of every roll until a bug is at the flower; true when it is the child's.
    bool raceWithRightTaps() {
        while (!game().gameIsDead) {
            // ASSERT macros work only in functions that return nothing, so the failure is added by
            // hand and the race counted as lost.
            if (!waitForTaps()) {
                ADD_FAILURE() << "no roll came";
                return false;
            }
            // The wait also returns when the computer has won on its turn, and then there is no
            // leaf to tap.
            if (game().gameIsDead) break;
            tapLeaf(rightLeaf());
            EXPECT_FALSE(game().canClickLeaf) << "no taps while the bug hops";
        }
        return game().playerNumber == game().lastLeaf();
    }

    // The outro in the video scene, then its restart: the race again, from the start.
    void expectOutroThenRestart(const std::string& film) {
        // The scene's name alone is not enough: the change of scene may still be under way, so the
        // loading must be over too before anything is tapped.
        ASSERT_TRUE(t.stepUntil([] { return activeScene() == "VideoPlayer" && !Navigator::getInstance().isLoading(); }, 600));
        auto* video = t.world.findObjectOfType<FullscreenPlayer>();
        ASSERT_NE(video, nullptr);
        ASSERT_TRUE(video->config);
        EXPECT_EQ(video->config->targetMovie, film);
        EXPECT_EQ(video->config->prevScene, SCENE);
        ASSERT_TRUE(video->restartButton && video->restartButton->gameObject().activeInHierarchy());
        // The button's rectangle is already in screen coordinates, so its centre is tapped
        // directly, without going through the camera as the leaves do.
        engine::Rect button = video->restartButton->getComponent<engine::RectTransform>()->screenRect();
        t.tap({button.x + button.width / 2, button.y + button.height / 2});
        ASSERT_TRUE(t.stepUntil([] { return activeScene() == SCENE && !Navigator::getInstance().isLoading(); }, 600));
        DontBeAngryBug& again = game();
        EXPECT_FALSE(again.gameIsDead);
        EXPECT_EQ(again.playerNumber, -1);
        EXPECT_EQ(again.enemyNumber, -1);
        EXPECT_EQ(hearts(), 5);
    }

    // The face of the die nearest the camera.
    std::string dieFaceShown() {
        engine::SpriteRenderer* front = nullptr;
        // The face with the smallest z wins. An empty path means there is no face or it has no
        // sprite, which fails the comparison in the tests.
        for (auto* face : game().cube->getComponentsInChildren<engine::SpriteRenderer>())
            if (!front || face->transform().position().z < front->transform().position().z) front = face;
        return front && front->sprite ? front->sprite->path() : "";
    }

    // Members are built in the order they are declared; with these two swapped, the world would
    // start before the screen size and the seed are set.
    GameTest::Process process;
    TestWorld t;
};

}  // namespace

TEST_F(LeafRaceGame, ABotThatTapsTheRightLeavesBringsTheLadybugToTheFlower) {
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    // The die decides the race: a lost race is played again from the outro, until one is won.
    bool won = false;
    for (int race = 0; race < 12 && !won; ++race) {
        SCOPED_TRACE("race " + std::to_string(race));
        // The console goes on counting over all the races of this test, so each race is compared
        // with the counts before it.
        const int goodEnds = t.console.count(LogType::Log, "END GAME GOOD!");
        const int badEnds = t.console.count(LogType::Log, "END GAME BAD!");
        won = raceWithRightTaps();
        // Hearts go for wrong taps, and this bot makes none, whether it wins or loses.
        EXPECT_EQ(hearts(), 5);
        if (won) {
            EXPECT_TRUE(near(player().transform().position(), game().endFlower->transform().position()));
            EXPECT_EQ(t.console.count(LogType::Log, "END GAME GOOD!"), goodEnds + 1);
            EXPECT_EQ(t.console.count(LogType::Log, "END GAME BAD!"), badEnds);
            expectOutroThenRestart("c2o4g.mp4");
        } else {
            EXPECT_EQ(game().enemyNumber, game().lastLeaf()) << "only the computer's bee ends a race without lost hearts";
            EXPECT_EQ(t.console.count(LogType::Log, "END GAME BAD!"), badEnds + 1);
            expectOutroThenRestart("c2o4b.mp4");
        }
    }
    EXPECT_TRUE(won);
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 0);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(LeafRaceGame, ABotThatTapsWrongLeavesLosesEveryHeart) {
    ASSERT_TRUE(waitForTaps());
    // Five different wrong leaves in one roll: each costs a heart.
    int heartsLeft = 5;
    // With the child still at the start the right leaf is 0 or 1, so counting down from the last
    // leaf, 11, the taps fall on 11, 10, 9, 8 and 7. The roll does not change in between, as a
    // wrong tap does not end it.
    for (int index = game().lastLeaf(); heartsLeft > 0; --index) {
        if (index == rightLeaf()) continue;
        tapLeaf(index);
        EXPECT_EQ(hearts(), --heartsLeft);
    }
    EXPECT_TRUE(game().gameIsDead);
    EXPECT_FALSE(game().canClickLeaf);
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 5);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME BAD!"), 1);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME GOOD!"), 0);
    EXPECT_EQ(game().playerNumber, -1);
    expectOutroThenRestart("c2o4b.mp4");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(LeafRaceGame, AtTheStartOnlyTheLeafOfTheRolledNumberIsRight) {
    EXPECT_EQ(game().playerNumber, -1);
    EXPECT_EQ(game().enemyNumber, -1);
    ASSERT_TRUE(waitForTaps());
    const int roll = game().cubeNumber;
    ASSERT_TRUE(roll == 1 || roll == 2);
    // Taps may be taken before the die has come to rest, so its picture is read half a second
    // later.
    t.stepSeconds(0.5);
    EXPECT_EQ(dieFaceShown(), "Games/LeafRace/die_" + std::to_string(roll) + ".svg") << "the die shows the roll";
    EXPECT_EQ(rightLeaf(), roll - 1);
    // Taps the other of the first two leaves: for a roll of 2 the right leaf is 1, so 0 is wrong;
    // for a roll of 1 it is the other way round.
    tapLeaf(roll == 2 ? 0 : 1);
    EXPECT_EQ(hearts(), 4);
    EXPECT_TRUE(game().canClickLeaf);
    tapLeaf(roll - 1);
    EXPECT_EQ(t.console.count(LogType::Log, "Good click!"), 1);
    ASSERT_TRUE(t.stepUntil([&] { return game().playerNumber == roll - 1; }, 120));
    EXPECT_TRUE(near(player().transform().position(), leafAt(roll - 1)));
}

TEST_F(LeafRaceGame, TheSameWrongLeafTwiceInOneRollCostsOneHeart) {
    ASSERT_TRUE(waitForTaps());
    // The last leaf is out of reach for the first two rolls.
    const int wrong = game().lastLeaf();
    tapLeaf(wrong);
    tapLeaf(wrong);
    EXPECT_EQ(hearts(), 4);
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 1);
    tapLeaf(rightLeaf());
    // The old roll must be over first; otherwise the next wait could return at once, still on the
    // same roll.
    ASSERT_TRUE(t.stepUntil([&] { return !game().canClickLeaf; }, 2));
    ASSERT_TRUE(waitForTaps());
    EXPECT_TRUE(game().alreadyClicked.empty()) << "a new roll forgets the wrong leaves";
    // The same leaf is wrong again in the new roll, so it costs a second heart.
    tapLeaf(wrong);
    EXPECT_EQ(hearts(), 3);
}

TEST_F(LeafRaceGame, ARollNeverCarriesABugPastTheLastLeaf) {
    struct Case {
        int from, drawn, playerCube, roll;
        bool logged;
    };
    DontBeAngryBug& g = game();
    ASSERT_EQ(g.lastLeaf(), 11);
    // From 9, a 2 reaches leaf 11 exactly and stays. From 10, a 2 would reach 12, so it is cut to
    // 1 and logged. The third number is not used for the child.
    for (Case c : {Case{-1, 2, 0, 2, false}, Case{9, 2, 0, 2, false}, Case{10, 1, 0, 1, false}, Case{10, 2, 0, 1, true}}) {
        SCOPED_TRACE("child on " + std::to_string(c.from) + " draws " + std::to_string(c.drawn));
        g.playerNumber = c.from;
        const int lines = t.console.count(LogType::Log, "Player reached end");
        EXPECT_EQ(g.playerRollFrom(c.drawn), c.roll);
        EXPECT_EQ(g.playerCubeNumber, c.roll);
        // The flag adds 1 when a line is expected and 0 when not, so a roll that is not cut must
        // leave the log as it was.
        EXPECT_EQ(t.console.count(LogType::Log, "Player reached end"), lines + c.logged);
    }
    // The computer: less than the child's last roll stays, anything else is one less, at least 1.
    for (Case c : {Case{3, 1, 2, 1, false}, Case{3, 2, 2, 1, false}, Case{3, 1, 1, 1, false}, Case{3, 2, 1, 1, false},
                   Case{10, 2, 3, 1, true}}) {
        SCOPED_TRACE("computer on " + std::to_string(c.from) + " draws " + std::to_string(c.drawn) +
                     " after the child's " + std::to_string(c.playerCube));
        // Drawn 2 after the child's 2 becomes 1; drawn 1 after a 1 would become 0 and is raised to
        // 1. Only a draw of 2 that stays 2 can pass the end, which takes a child's roll of 3: from
        // 10 it would reach 12 and is cut to 1.
        g.enemyNumber = c.from;
        g.playerCubeNumber = c.playerCube;
        const int lines = t.console.count(LogType::Log, "Enemy reached end");
        EXPECT_EQ(g.enemyRollFrom(c.drawn), c.roll);
        EXPECT_EQ(t.console.count(LogType::Log, "Enemy reached end"), lines + c.logged);
    }
}

TEST_F(LeafRaceGame, FromTheLeafBeforeTheLastTheBugHopsOnceAndOnToTheFlower) {
    // The cut depends on the leaf the child stands on when the roll is made; a bug moved later
    // could be left with a 2, which points at leaf 12.
    putPlayerOn(10);  // before the die stops
    ASSERT_TRUE(waitForTaps());
    EXPECT_EQ(game().cubeNumber, 1) << "a roll of two is cut to one";
    t.stepSeconds(0.5);
    EXPECT_EQ(dieFaceShown(), "Games/LeafRace/die_1.svg");
    tapLeaf(11);
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(game().playerNumber, 11);
    EXPECT_TRUE(near(player().transform().position(), game().endFlower->transform().position()));
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME GOOD!"), 1);
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
}

TEST_F(LeafRaceGame, ATrampolineLeafThrowsTheBugTwoLeavesOn) {
    ASSERT_TRUE(waitForTaps());
    LeafController* trampolineLeaf = game().specialAt(TRAMPOLINE_LEAF);
    ASSERT_NE(trampolineLeaf, nullptr);
    ASSERT_TRUE(trampolineLeaf->isTrampoline());
    engine::GameObject* trampoline = trampolineLeaf->trampoline();
    ASSERT_NE(trampoline, nullptr);
    EXPECT_FALSE(trampoline->activeSelf());
    EXPECT_FALSE(trampolineLeaf->arrow->activeSelf());
    // The bug is set back by the roll, on leaf 1 for a 1 or leaf 0 for a 2, so that the right leaf
    // is the trampoline whatever was rolled.
    putPlayerOn(TRAMPOLINE_LEAF - game().cubeNumber);
    tapLeaf(TRAMPOLINE_LEAF);
    ASSERT_TRUE(t.stepUntil([&] { return trampolineLeaf->arrow->activeSelf(); }, 120)) << "the arrow announces the throw";
    ASSERT_TRUE(t.stepUntil([&] { return trampoline->activeSelf(); }, 120));
    // The number is already the new leaf, 4, while the trampoline is still showing, so the bug's
    // position is checked only after it has gone.
    EXPECT_EQ(game().playerNumber, TRAMPOLINE_LEAF + 2);
    ASSERT_TRUE(t.stepUntil([&] { return !trampoline->activeSelf(); }, 120));
    EXPECT_FALSE(trampolineLeaf->arrow->activeSelf());
    EXPECT_TRUE(near(player().transform().position(), leafAt(TRAMPOLINE_LEAF + 2)));
    EXPECT_EQ(player().transform().localScale().x, -1) << "it still looks along the first row";
}

TEST_F(LeafRaceGame, TheBackLeafSendsTheBugTwoLeavesBackAndTurnsIt) {
    LeafController* back = game().specialAt(BACK_LEAF);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->positionChange, -2);
    EXPECT_TRUE(back->changeDirection);
    EXPECT_EQ(back->trampoline(), nullptr);
    ASSERT_TRUE(waitForTaps());
    // With a roll of 1 the bug starts from leaf 8, with a 2 from leaf 7; both land on 9 and are
    // carried back to 7.
    putPlayerOn(BACK_LEAF - game().cubeNumber);
    tapLeaf(BACK_LEAF);
    ASSERT_TRUE(t.stepUntil([&] { return back->arrow->activeSelf(); }, 120)) << "the arrow announces the carry";
    ASSERT_TRUE(t.stepUntil([&] { return game().playerNumber == BACK_LEAF - 2; }, 120));
    // Checked as soon as the number changes, because the turn comes only after the hop back; a
    // later look would find 1.
    EXPECT_EQ(player().transform().localScale().x, -1) << "it hops back facing the way it goes";
    ASSERT_TRUE(t.stepUntil([&] { return player().transform().localScale().x == 1; }, 60)) << "then it turns round";
    EXPECT_TRUE(near(player().transform().position(), leafAt(BACK_LEAF - 2)));
    EXPECT_FALSE(back->arrow->activeSelf());
}

TEST_F(LeafRaceGame, ACarryPastEitherEndOfThePathStopsAtThatEnd) {
    LeafController* special = game().specialAt(TRAMPOLINE_LEAF);
    ASSERT_NE(special, nullptr);
    // Changes the leaf of the running scene: 2 - 20 = -18 lies before the path, so the bug has to
    // stop at leaf 0.
    special->positionChange = -20;
    putEnemyOn(5);  // away from the first leaf, which it would share
    ASSERT_TRUE(waitForTaps());
    putPlayerOn(TRAMPOLINE_LEAF - game().cubeNumber);
    tapLeaf(TRAMPOLINE_LEAF);
    ASSERT_TRUE(t.stepUntil([&] { return special->arrow->activeSelf(); }, 120));
    ASSERT_TRUE(t.stepUntil([&] { return game().playerNumber == 0; }, 120)) << "the first leaf, never before it";
    ASSERT_TRUE(waitForTaps());
    EXPECT_TRUE(near(player().transform().position(), leafAt(0)));

    // Carried onto the last leaf, the bug goes on to the flower and wins.
    special->positionChange = 20;
    // A new roll has been made by now, so the distance to the leaf is taken from it. This time 2 +
    // 20 = 22 is held at leaf 11.
    putPlayerOn(TRAMPOLINE_LEAF - game().cubeNumber);
    tapLeaf(TRAMPOLINE_LEAF);
    ASSERT_TRUE(waitForTheEnd());
    EXPECT_EQ(game().playerNumber, game().lastLeaf());
    EXPECT_TRUE(near(player().transform().position(), game().endFlower->transform().position()));
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME GOOD!"), 1);
}

TEST_F(LeafRaceGame, BothBugsOnOneLeafStandApartDiagonally) {
    constexpr int shared = 5;
    // A special leaf would carry the bug on before the two could stand together, so the shared
    // leaf must be a plain one.
    ASSERT_EQ(game().specialAt(shared), nullptr);
    ASSERT_TRUE(waitForTaps());
    putEnemyOn(shared);
    putPlayerOn(shared - game().cubeNumber);
    tapLeaf(shared);
    ASSERT_TRUE(t.stepUntil([&] { return game().playerNumber == shared; }, 120));
    // The number changes before the bugs have finished moving apart, so they get a moment to
    // settle. Each moves by APART on both axes, in opposite directions from the leaf's centre.
    t.stepSeconds(0.3);
    const float apart = DontBeAngryBug::APART;
    EXPECT_TRUE(near(player().transform().position(), leafAt(shared) + Vector3{-apart, -apart, 0}));
    EXPECT_TRUE(near(enemy().transform().position(), leafAt(shared) + Vector3{apart, apart, 0}));
}

// The computer's turn, from the leaf it stands on: where it ends up after the child's hop.
struct ComputerTurn {
    int from;
    int to;  // the last leaf: it went on to the flower
};

// Runs the race's fixture once for each start of the computer's bug.
class TheComputersTurn : public LeafRaceGame, public ::testing::WithParamInterface<ComputerTurn> {};

TEST_P(TheComputersTurn, FollowsTheChildsHopWithOneLeaf) {
    const ComputerTurn turn = GetParam();
    // The bee is set down before the child taps, so that its turn begins from this leaf.
    putEnemyOn(turn.from);
    ASSERT_TRUE(waitForTaps());
    tapLeaf(rightLeaf());
    // The computer's roll: taps cost nothing until the child's next roll.
    ASSERT_TRUE(t.stepUntil([&] { return game().turnSign->CurrentChildIndex() == 1; }, 240));
    // In the child's own roll this leaf would be a wrong one and cost a heart. The sign shows
    // child 1 during the computer's turn and child 0 during the child's.
    tapLeaf(game().lastLeaf());
    EXPECT_EQ(hearts(), 5);
    ASSERT_TRUE(t.stepUntil([&] { return game().enemyNumber != turn.from; }, 240));
    // The same field holds the rolls of both sides, so it is read before the child's next roll
    // replaces it.
    EXPECT_EQ(game().cubeNumber, 1) << "the computer's roll";
    // The first change of enemyNumber may be only the hop; a carry can follow. The final leaf is
    // settled once the child may tap again or the game has ended.
    ASSERT_TRUE(waitForTaps());
    EXPECT_EQ(game().enemyNumber, turn.to);
    if (turn.to == game().lastLeaf()) {
        EXPECT_TRUE(near(enemy().transform().position(), game().endFlower->transform().position()));
        EXPECT_EQ(t.console.count(LogType::Log, "END GAME BAD!"), 1);
        EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
        auto config = OskUtils::Interface::Video::MovieConfig::Consume();
        ASSERT_TRUE(config);
        EXPECT_EQ(config->targetMovie, "c2o4b.mp4");
    } else {
        EXPECT_FALSE(game().gameIsDead);
        EXPECT_EQ(game().turnSign->CurrentChildIndex(), 0u) << "the child's roll again";
    }
}

// The computer's roll is 1 here, as a child's 1 or 2 leaves it no more. From 4 the bee stays on 5;
// from 1 and 7 it hops to 2 and 8 and is carried two leaves on, to 4 and 10; from 10 it reaches
// the last leaf and wins.
INSTANTIATE_TEST_SUITE_P(LeafRace, TheComputersTurn,
                         ::testing::Values(ComputerTurn{4, 5}, ComputerTurn{1, 4}, ComputerTurn{7, 10}, ComputerTurn{10, 11}));
