// The sweets-and-eggs board in its real scene, played by taps on the cells' screen
// positions. Boards that a rule needs are laid out through a scripted generator before
// the first frame; the bot of the good end plays the scene's own sweets, of a fixed seed.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Transform.h"
#include "engine/UI/RectTransform.h"
#include "framework/Common/RandomInt.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/FullscreenPlayer.h"
#include "games/MatchThree/Crush.h"
#include "games/MatchThree/TarvikCandyGenerator.h"
#include "games/MatchThree/TarvikCrushElement.h"
#include "tests/games/GameScene.h"
#include "tests/games/MatchThree/ScriptedCandies.h"
#include "tests/support/TestWorld.h"

using engine::LogType;
using GridPoint = OskUtils::GameUtil::GridPoint;
using OskUtils::Interface::Navigation::Navigator;
using OskUtils::Interface::Video::FullscreenPlayer;

namespace {

// Rows from the top. a-e are the five sweets (types 0-4), E an egg, and '.' a sweet of a
// checkerboard of a and b, which never makes a line by itself but leaves many swaps.
using Board = std::vector<std::string>;

// Four kinds in a pattern with no swap at all, except one: (2,0) and (3,0) make the top
// three of the first column alike. After they burst, the refill "bca" (made from the
// bottom up) leaves no swap on the board.
const Board ONE_MOVE = {"cbcdabc", "cdabcda", "abcdabc", "cdabcda", "abcdabc", "cdabcda"};
const std::string ONE_MOVE_REFILL = "bca";
// The same pattern with a line of three e at the top of the first column: once it
// bursts, nothing on the board can be swapped.
const Board LINE_AND_NO_MOVE = {"ebcdabc", "edabcda", "ebcdabc", "cdabcda", "abcdabc", "cdabcda"};

const char* const SCENE = "cap1game4";
constexpr uint64_t GOOD_GAME_SEED = 6;
constexpr int ROWS = 6, COLS = 7;

class MatchThreeGame : public ::testing::Test {
protected:
    MatchThreeGame() {
        // As in the application: the video scene plays the film it is handed, not its own test film.
        FullscreenPlayer::isDebug = false;
        GameTest::openScene(t, SCENE);
    }
    ~MatchThreeGame() override { FullscreenPlayer::isDebug = debugPlayer; }

    Crush& game() { return *t.world.findObjectOfType<Crush>(); }
    TarvikCandyGenerator& sceneGenerator() { return *t.world.findObjectOfType<TarvikCandyGenerator>(); }
    int logged(const char* line) { return t.console.count(LogType::Log, line); }
    CrushCandyElement* at(GridPoint p) { return game().candyAt(p); }

    // Before the first frame: the board comes in as written, then `refill` (in the order
    // new pieces are made: the bottom row first, each row from the right).
    void lay(const Board& rows, const std::string& refill = "") {
        auto& fake = game().gameObject().addComponent<ScriptedCandies>();
        auto pick = [&](char k) {
            return k == 'E' ? sceneGenerator().specialPrefab : sceneGenerator().allCandyPrefabs.at(size_t(k - 'a'));
        };
        for (int r = ROWS - 1; r >= 0; --r)
            for (int c = COLS - 1; c >= 0; --c) {
                char k = rows.at(size_t(r)).at(size_t(c));
                fake.queue.push_back(pick(k == '.' ? ((r + c) % 2 ? 'a' : 'b') : k));
            }
        for (char k : refill) fake.queue.push_back(pick(k));
        game().generator = &fake;
    }

    bool still() {
        Crush& g = game();
        if (!g.game_enabled) return true;
        for (auto& c : g.candyElements)
            if (c && (c->isFalling || c->isBlocking)) return false;
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLS; ++c)
                if (!at({r, c})) return false;
        return true;
    }
    // Still for two frames in a row: pieces that just landed may still make a line.
    bool waitForStillBoard() {
        for (int i = 0; i < 20; ++i) {
            if (!t.stepUntil([&] { return still(); }, 3600)) return false;  // a long run of bursts
            t.step();
            if (still()) return true;
        }
        return false;
    }
    bool waitUntilLanded() {
        return t.stepUntil([&] {
            for (auto& c : game().candyElements)
                if (c && c->isFalling) return false;
            return !game().candyElements.empty();
        }, 600);
    }

    void tapCell(GridPoint p) { GameTest::tapWorldPoint(t, game().grid->getChild(p)->transform().position()); }
    void swap(GridPoint from, GridPoint to) {
        tapCell(from);
        tapCell(to);
    }
    // The lowest swap that completes a line (it brings the eggs down), from the left.
    std::optional<std::pair<GridPoint, GridPoint>> findSwap() {
        for (int r = ROWS - 1; r >= 0; --r)
            for (int c = 0; c < COLS; ++c) {
                CrushCandyElement* candy = at({r, c});
                if (!candy || !candy->movable || candy->isFalling || candy->isBlocking) continue;
                for (GridPoint n : game().grid->getNeighbors({r, c}, false))
                    if (game().completesLineAt(*candy, n)) return std::pair{GridPoint{r, c}, n};
            }
        return std::nullopt;
    }

    FullscreenPlayer* player() { return t.world.findObjectOfType<FullscreenPlayer>(); }
    // The outro film plays in the video scene; its restart button opens this game again.
    void expectOutroThenRestart(const char* film) {
        ASSERT_TRUE(t.stepUntil([&] { return t.world.activeScene().name() == "VideoPlayer" && player() && player()->config; }, 900));
        EXPECT_EQ(player()->config->targetMovie, film);
        EXPECT_EQ(player()->config->prevScene, SCENE);
        ASSERT_TRUE(t.stepUntil([&] { return !Navigator::getInstance().isLoading(); }, 900));
        engine::Rect button = engine::RectTransform::of(player()->restartButton->gameObject())->screenRect();
        t.tap({button.x + button.width / 2, button.y + button.height / 2});
        ASSERT_TRUE(t.stepUntil([&] { return t.world.activeScene().name() == SCENE && t.world.findObjectOfType<Crush>(); }, 900));
        ASSERT_TRUE(waitUntilLanded());
        EXPECT_TRUE(game().game_enabled);
        EXPECT_EQ(game().score, 0);
        EXPECT_EQ(game().candyElements.size(), size_t(ROWS * COLS));
    }

    const bool debugPlayer = FullscreenPlayer::isDebug;
    GameTest::Process process;
    TestWorld t;
};

}  // namespace

TEST_F(MatchThreeGame, ABotSwapsSweetsToAGoodEndAndRestartOpensTheGameAgain) {
    // By the rules about one game in a hundred ends with no swap left, which is a bad end.
    // The sweets of this game are those of a fixed seed, whose game the bot ends well: its
    // fourth egg reaches the nest before the bar is full.
    OskUtils::Common::setRandomSeed(GOOD_GAME_SEED);
    GameTest::openScene(t, SCENE);
    t.step();
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    int swaps = 0;
    while (game().game_enabled && swaps < 300) {
        ASSERT_TRUE(waitForStillBoard());
        if (!game().game_enabled) break;
        auto move = findSwap();
        ASSERT_TRUE(move) << "a still board in play has a swap";
        const int before = game().score;
        swap(move->first, move->second);
        ++swaps;
        ASSERT_TRUE(t.stepUntil([&] { return game().score > before || !game().game_enabled; }, 120)) << "the swap made a line";
    }
    EXPECT_FALSE(game().game_enabled);
    EXPECT_EQ(game().arrivedSpecials, 4);
    EXPECT_LT(game().score, game().scoreToWin);
    EXPECT_EQ(logged("end game good"), 1);
    EXPECT_EQ(logged("end game bad!"), 0);
    EXPECT_EQ(logged("Bad click!"), 0);
    EXPECT_TRUE(game().gameIsDead);
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
    expectOutroThenRestart("c1o4g.mp4");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(MatchThreeGame, ABotWhoseSwapLeavesNoMoveEndsTheGameBadlyAndRestartOpensItAgain) {
    lay(ONE_MOVE, ONE_MOVE_REFILL);
    ASSERT_TRUE(waitForStillBoard());
    auto move = findSwap();
    ASSERT_TRUE(move);
    swap(move->first, move->second);
    EXPECT_EQ(game().score, 0) << "the swapped sweets first move";
    ASSERT_TRUE(t.stepUntil([&] { return game().score == 3; }, 120));
    // While the line bursts and the new sweets come in, the game goes on.
    ASSERT_TRUE(t.stepUntil([&] {
        EXPECT_EQ(logged("No moves!------------------------------------------------------------"), 0);
        return still() && game().candyElements.size() == size_t(ROWS * COLS);
    }, 600));
    ASSERT_TRUE(t.stepUntil([&] { return !game().game_enabled; }, 3));
    EXPECT_EQ(logged("No moves!------------------------------------------------------------"), 1);
    EXPECT_EQ(logged("end game bad!"), 1);
    EXPECT_EQ(logged("end game good"), 0);
    expectOutroThenRestart("c1o4b.mp4");
}

struct GroupCase {
    const char* name;
    Board board;
    size_t size;
    int points;
};
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupScore : public MatchThreeGame, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupScore, AGroupScoresByItsSizeAndBurstsAsOne) {
    lay(GetParam().board);
    ASSERT_TRUE(waitUntilLanded());
    ASSERT_TRUE(t.stepUntil([&] { return game().score > 0; }, 3));
    EXPECT_EQ(game().score, GetParam().points);
    size_t bursting = 0;
    for (auto& c : game().candyElements) bursting += c->isBlocking;
    EXPECT_EQ(bursting, GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GroupScore,
    ::testing::Values(GroupCase{"three", {".......", ".......", ".......", ".......", ".......", "ccc...."}, 3, 3},
                      GroupCase{"four", {".......", ".......", ".......", ".......", ".......", ".cccc.."}, 4, 8},
                      GroupCase{"five", {".......", ".......", ".......", ".......", ".......", "ccccc.."}, 5, 15},
                      GroupCase{"six", {".......", ".......", ".......", ".......", ".......", "cccccc."}, 6, 6},
                      GroupCase{"tee", {".......", ".......", ".......", ".ccc...", "..c....", "..c...."}, 5, 15},
                      GroupCase{"ell", {".......", ".......", ".......", "c......", "c......", "ccc...."}, 5, 15},
                      GroupCase{"upright", {"...d...", "...d...", "...d...", ".......", ".......", "......."}, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchThreeGame, TwoSeparateLinesBurstInTwoFramesOneAfterTheOther) {
    lay({"ccc....", ".......", ".......", ".......", ".......", "....ddd"});
    ASSERT_TRUE(waitUntilLanded());
    ASSERT_TRUE(t.stepUntil([&] { return game().score > 0; }, 3));
    EXPECT_EQ(game().score, 3);
    int first = 0;
    for (auto& c : game().candyElements) first += c->isBlocking;
    EXPECT_EQ(first, 3);
    t.step();
    EXPECT_EQ(game().score, 6);
    int both = 0;
    for (auto& c : game().candyElements) both += c->isBlocking;
    EXPECT_EQ(both, 6);
}

TEST_F(MatchThreeGame, ASwapThatCompletesNothingIsRefusedWithTheBadSoundAndCostsNothing) {
    lay(ONE_MOVE, ONE_MOVE_REFILL);
    ASSERT_TRUE(waitForStillBoard());
    CrushCandyElement* left = at({4, 3});
    CrushCandyElement* right = at({4, 4});
    tapCell({4, 3});
    EXPECT_EQ(game().selectedCandy(), left);
    EXPECT_TRUE(static_cast<TarvikCrushElement*>(left)->isShaking()) << "the picked sweet shakes";
    tapCell({4, 4});
    EXPECT_EQ(game().selectedCandy(), nullptr);
    EXPECT_FALSE(static_cast<TarvikCrushElement*>(left)->isShaking());
    EXPECT_EQ(logged("Bad click!"), 1);
    EXPECT_TRUE(game().sManager->IsPlaying(game().badFXClip));
    t.step(30);
    EXPECT_EQ(at({4, 3}), left) << "the sweets stay where they were";
    EXPECT_EQ(at({4, 4}), right);
    EXPECT_EQ(left->transform().localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(game().score, 0);
    EXPECT_TRUE(game().game_enabled);
    EXPECT_TRUE(still());
}

TEST_F(MatchThreeGame, TappingThePickedSweetAgainOrOneTwoCellsAwayOnlyDropsThePick) {
    lay(ONE_MOVE, ONE_MOVE_REFILL);
    ASSERT_TRUE(waitForStillBoard());
    for (GridPoint second : {GridPoint{2, 0}, GridPoint{4, 0}}) {
        SCOPED_TRACE(second.ToString());
        tapCell({2, 0});
        ASSERT_NE(game().selectedCandy(), nullptr);
        tapCell(second);
        EXPECT_EQ(game().selectedCandy(), nullptr);
    }
    EXPECT_EQ(logged("Bad click!"), 0);
    // The one swap of the board still works afterwards.
    swap({2, 0}, {3, 0});
    ASSERT_TRUE(t.stepUntil([&] { return game().score == 3; }, 120));
}

TEST_F(MatchThreeGame, EggsRollFromTheBottomRowIntoTheirSlotsAndTheFourthEndsTheGame) {
    // Five eggs land in the bottom row; there are slots for four.
    lay({".......", ".......", ".......", ".......", ".......", "EEEEE.."});
    ASSERT_TRUE(waitUntilLanded());
    t.step();
    EXPECT_EQ(game().bottomedOutSpecials, 4);
    std::vector<CrushCandyElement*> rolling;
    for (int c : {4, 3, 2, 1}) {
        // Made from the right, so the egg of column 4 goes first, to the far slot.
        CrushCandyElement* egg = nullptr;
        for (auto* e : t.world.findObjectsOfType<CrushCandyElement>())
            if (e->isSpecial() && !e->transform().parent() && std::abs(e->transform().position().x - game().grid->getChild({5, c})->transform().position().x) < 0.01f)
                egg = e;
        ASSERT_NE(egg, nullptr) << "the egg of column " << c << " left the board";
        rolling.push_back(egg);
    }
    CrushCandyElement* staying = at({5, 0});
    ASSERT_NE(staying, nullptr);
    EXPECT_TRUE(staying->isSpecial()) << "an egg without a free slot stays on the board";
    ASSERT_TRUE(t.stepUntil([&] {
        EXPECT_TRUE(game().game_enabled || game().arrivedSpecials == 4) << "the game waits for the last egg";
        return !game().game_enabled;
    }, 900));
    EXPECT_EQ(game().arrivedSpecials, 4);
    for (size_t i = 0; i < rolling.size(); ++i) {
        SCOPED_TRACE("egg " + std::to_string(i));
        engine::Vector3 slot = game().specialTargetPositions[i]->transform().position();
        engine::Vector3 egg = rolling[i]->transform().position();
        EXPECT_NEAR(egg.x, slot.x, 1e-4);
        EXPECT_NEAR(egg.y, slot.y, 1e-4);
        EXPECT_NEAR(rolling[i]->transform().localEulerAngles().z, 0, 1e-3) << "upright in its slot";
    }
    EXPECT_EQ(at({5, 0}), staying);
    EXPECT_EQ(logged("end game good"), 1);
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
}

struct LastPointsCase {
    const char* name;
    Board board;
    const char* endLine;
};
void PrintTo(const LastPointsCase& c, std::ostream* os) { *os << c.name; }

class LastPoints : public MatchThreeGame, public ::testing::WithParamInterface<LastPointsCase> {};

TEST_P(LastPoints, ScoreNinetyNineAndALineOfThreeEndsAtOnceGoodOnlyWithASwapLeft) {
    lay(GetParam().board);
    game().score = 99;
    ASSERT_TRUE(waitUntilLanded());
    ASSERT_TRUE(t.stepUntil([&] { return game().score > 99; }, 3));
    EXPECT_EQ(game().score, 102);
    EXPECT_FALSE(game().game_enabled) << "the game ends in the frame of the line";
    EXPECT_EQ(logged(GetParam().endLine), 1);
    EXPECT_EQ(logged("No moves!------------------------------------------------------------"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, LastPoints,
    ::testing::Values(LastPointsCase{"swapsLeft", {"e......", "e......", "e......", ".......", ".......", "......."}, "end game good"},
                      LastPointsCase{"noSwapLeft", LINE_AND_NO_MOVE, "end game bad!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchThreeGame, NewSweetsNeverRepeatTheOneJustMadeAndEggsComeByCount) {
    TarvikCandyGenerator& g = sceneGenerator();
    ASSERT_EQ(g.candiePrefabs.size(), 4u);
    std::set<std::string> kinds;
    std::vector<int> eggsAt;
    std::string last;
    for (int i = 0; i < 600; ++i) {
        auto made = g.getElement();
        ASSERT_TRUE(made);
        if (made == g.specialPrefab) {
            eggsAt.push_back(i);
        } else {
            kinds.insert(made->path());
        }
        ASSERT_NE(made->path(), last) << "piece " << i;
        last = made->path();
    }
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_EQ(eggsAt, (std::vector<int>{10, 22, 34, 46})) << "three on the first board, then one 12 pieces later";
}

TEST_F(MatchThreeGame, TheFirstBoardFillsInOnePassAndFallsInTogether) {
    t.step();
    ASSERT_EQ(game().candyElements.size(), size_t(ROWS * COLS));
    for (auto& c : game().candyElements) {
        EXPECT_TRUE(c->isFalling);
        EXPECT_EQ(game().grid->getChild(c->position), &c->transform().parent()->gameObject());
    }
    EXPECT_EQ(game().candyElements.front()->gameObject().name(), "candy1");
    ASSERT_TRUE(t.stepUntil([&] { return !game().candyElements.front()->isFalling; }, 600));
    for (auto& c : game().candyElements) EXPECT_FALSE(c->isFalling) << "all land in the same frame";
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}
