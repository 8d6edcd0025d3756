// The turtle's crossing in its real scene, played by taps at the signs' screen positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Physics/CircleCollider2D.h"
#include "framework/Games/LifeHUD.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "games/TurtleStoneJump/TurtleStoneJump.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

using Sign = TurtleStoneJump::Sequence;
using engine::LogType;
using OskUtils::Interface::Navigation::Navigator;
using OskUtils::Interface::Video::MovieConfig;

namespace {

// Compares squared distances, so the limit of 1e-8 means 0.0001 units. A gap of 0.00005 gives
// 2.5e-9 and passes, and one of 0.0002 gives 4e-8 and fails. Used for places the turtle has moved
// to, where rounding may leave a tiny difference.
bool near(engine::Vector3 a, engine::Vector3 b) {
    engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-8f;
}

// Each test opens the real scene anew and plays it by tapping signs. A star is a sign for which
// isRight() holds. Tapping the last star still shown starts the crossing and stops further taps,
// so tests that want to go on tapping have to leave one star standing.
class TurtleStoneJumpGame : public ::testing::Test {
protected:
    TurtleStoneJumpGame() {
        GameTest::prepareProcess();
        GameTest::openScene(t, "cap3game3");
        t.step();
    }

    TurtleStoneJump& game() { return *t.world.findObjectOfType<TurtleStoneJump>(); }
    int hearts() { return t.world.findObjectOfType<OskUtils::Interface::LifeHUD>()->currentLifes(); }

    // Where the child sees the sign: its collider stands a little above its position.
    void tap(const Sign& sign) {
        engine::Vector3 at = sign.transform().position();
        // A sign without such a collider is tapped at its own position.
        if (auto* c = sign.gameObject().getComponent<engine::CircleCollider2D>()) {
            at.x += c->offset.x;
            at.y += c->offset.y;
        }
        GameTest::tapWorldPoint(t, at);
    }

    // Keeps the order of the game's signs, which is the order of the stones. Stars already found
    // are hidden and so are left out: the result shrinks as a crossing is played.
    std::vector<Sign*> shownSigns(bool right) {
        std::vector<Sign*> out;
        for (auto& sign : game().signs)
            if (sign->gameObject().activeInHierarchy() && TurtleStoneJump::isRight(*sign) == right) out.push_back(sign.get());
        return out;
    }

    // A crossing with a wrong sign, so the bad paths have something to tap.
    void untilAWrongSignShows() {
        // A crossing may show nothing but stars, so new ones are asked for until a wrong sign
        // turns up, at most 200 times.
        for (int i = 0; i < 200 && shownSigns(false).empty(); ++i) game().DoAsk();
        ASSERT_FALSE(shownSigns(false).empty());
    }

    // Stops at the end of the game as well, when taps are no longer accepted.
    bool waitForTaps() { return t.stepUntil([&] { return game().canClick || game().gameIsDead; }, 600); }

    TestWorld t;
};

}  // namespace

TEST_F(TurtleStoneJumpGame, ABotFindsEveryStarAndTheTurtleCrossesThreeTimes) {
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    engine::Vector3 start = game().turtle->transform().position();
    engine::Vector3 bank = game().endPoint->transform().position();
    int stars = 0;
    for (int crossing = 0; crossing < 3; ++crossing) {
        SCOPED_TRACE("crossing " + std::to_string(crossing));
        ASSERT_TRUE(waitForTaps());
        EXPECT_EQ(game().turtle->transform().position(), start) << "every crossing starts on the near bank";
        // The last star first: the turtle still hops in the stones' order.
        std::vector<Sign*> right = shownSigns(true);
        // The first and the last sign are stars in every crossing, so there are at least two.
        ASSERT_GE(right.size(), 2u);
        for (auto it = right.rbegin(); it != right.rend(); ++it) {
            tap(**it);
            EXPECT_FALSE((*it)->gameObject().activeSelf()) << "a found star goes";
        }
        stars += int(right.size());
        // The loop has just tapped the last star left, which sets the turtle off.
        EXPECT_FALSE(game().canClick) << "no taps while the turtle crosses";
        // The happy face is the sign that the turtle has arrived, so its position is read only
        // after that.
        ASSERT_TRUE(t.stepUntil([&] { return game().turtleFace() == TurtleStoneJump::happyFace; }, 400));
        EXPECT_TRUE(near(game().turtle->transform().position(), bank)) << "the turtle is on the far bank";
        // The first two crossings are followed by a new one, with asked going to 1 and then 2. The
        // third ends the game instead, and its count is checked after the loop.
        if (crossing < 2) {
            ASSERT_TRUE(t.stepUntil([&] { return game().asked == crossing + 1; }, 400));
        }
    }
    ASSERT_TRUE(t.stepUntil([&] { return game().gameIsDead; }, 400));
    EXPECT_EQ(game().asked, 3);
    // The number of stars differs between crossings, so the total is summed up while playing.
    EXPECT_EQ(t.console.count(LogType::Log, "Good click!"), stars);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME GOOD!"), 1);
    EXPECT_EQ(hearts(), 5);
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c3o3g.mp4");
    EXPECT_EQ(config->prevScene, "cap3game3");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(TurtleStoneJumpGame, ABotThatTapsWrongSignsLosesEveryHeart) {
    untilAWrongSignShows();
    // Five wrong taps, with 4, 3, 2, 1 and 0 hearts left after them.
    for (int heartsLeft = 4; heartsLeft >= 0; --heartsLeft) {
        // Fetched again on each pass. It is the same sign each time as long as the crossing stays,
        // which is why the game's memory of wrong signs must be cleared in between.
        Sign& wrong = *shownSigns(false).at(0);
        tap(wrong);
        EXPECT_EQ(hearts(), heartsLeft);
        EXPECT_EQ(game().turtleFace(), TurtleStoneJump::sadFace);
        // A star between wrong taps lets the same wrong sign cost again.
        if (heartsLeft > 0) {
            std::vector<Sign*> right = shownSigns(true);
            // The last star must stay, because finding it would start the crossing and the next
            // wrong tap would be ignored. With three stars, two passes tap one each, and after
            // that the list is cleared by hand.
            if (right.size() > 1) tap(*right[0]);
            else game().alreadyClicked.clear();
        }
    }
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 5);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME BAD!"), 1);
    EXPECT_TRUE(game().gameIsDead);
    EXPECT_FALSE(game().canClick);
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c3o3b.mp4");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(TurtleStoneJumpGame, TheFirstAndLastSignsAreAlwaysStars) {
    TurtleStoneJump& g = game();
    int withWrong = 0, withMiddleStar = 0;
    for (int crossing = 0; crossing < 300; ++crossing) {
        // The first pass looks at the crossing the scene started with.
        if (crossing) g.DoAsk();
        ASSERT_TRUE(TurtleStoneJump::isRight(*g.signs.front())) << crossing;
        ASSERT_TRUE(TurtleStoneJump::isRight(*g.signs.back())) << crossing;
        ASSERT_GE(g.goodSigns.size(), 2u);
        // The list of stars is exactly the signs showing a star, in the stones' order.
        std::vector<Sign*> stars;
        for (auto& sign : g.signs) {
            // Nothing is tapped in this test, so every sign has to be shown after each new
            // crossing is set up.
            ASSERT_TRUE(sign->gameObject().activeSelf());
            if (TurtleStoneJump::isRight(*sign)) stars.push_back(sign.get());
        }
        ASSERT_EQ(stars.size(), g.goodSigns.size());
        // Compares the pointers one by one, so a list with the right stars in another order fails
        // too.
        for (size_t i = 0; i < stars.size(); ++i) ASSERT_EQ(stars[i], g.goodSigns[i].get());
        // Counts the crossings with at least one wrong sign, and the next line those with a star
        // between the two ends. Both must come up within the 300, or the rules above would have
        // been tested on one kind of crossing only.
        withWrong += stars.size() < g.signs.size();
        withMiddleStar += stars.size() > 2;
    }
    EXPECT_GT(withWrong, 0);
    EXPECT_GT(withMiddleStar, 0);
}

TEST_F(TurtleStoneJumpGame, TheSameWrongSignTwiceCostsOneHeart) {
    untilAWrongSignShows();
    Sign& wrong = *shownSigns(false).at(0);
    tap(wrong);
    tap(wrong);
    EXPECT_EQ(hearts(), 4);
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 1);
    // At least one more star is still shown, so this tap does not start the crossing and the wrong
    // sign can be tapped again.
    tap(*shownSigns(true).at(0));
    EXPECT_EQ(game().turtleFace(), TurtleStoneJump::normalFace) << "a star cheers the turtle up";
    tap(wrong);
    EXPECT_EQ(hearts(), 3) << "after a star the wrong sign costs again";
}

TEST_F(TurtleStoneJumpGame, TheTurtleHopsOnTheStarsInTheStonesOrder) {
    // Find a crossing with a star in the middle, so the order shows.
    for (int i = 0; i < 200 && game().goodSigns.size() < 3; ++i) game().DoAsk();
    ASSERT_GE(game().goodSigns.size(), 3u);
    // The stops are noted before any tap, while all the stars are still in place.
    std::vector<engine::Vector3> stops;
    for (auto& sign : game().goodSigns) stops.push_back(sign->transform().position());
    std::vector<Sign*> right = shownSigns(true);
    // Taps the stars from last to first, so a turtle that followed the order of the taps would be
    // caught below.
    for (auto it = right.rbegin(); it != right.rend(); ++it) tap(**it);
    size_t next = 0;
    float lastX = game().turtle->transform().position().x;
    ASSERT_TRUE(t.stepUntil([&] {
        engine::Vector3 p = game().turtle->transform().position();
        // Holds because the stones run towards larger x. Checked at every step, not just at the
        // stops.
        EXPECT_GE(p.x, lastX) << "the turtle never hops back";
        lastX = p.x;
        // Moves on only when the turtle is at the stop expected next, so one skipped or reached
        // out of turn leaves next short of the full count.
        if (next < stops.size() && near(p, stops[next])) ++next;
        return game().turtleFace() == TurtleStoneJump::happyFace;
    }, 400));
    EXPECT_EQ(next, stops.size()) << "it stood on every star in turn";
}

TEST_F(TurtleStoneJumpGame, TapsWaitWhileTheTurtleCrossesAndTheVeilCovers) {
    // Both lists are taken before the first tap, since the stars disappear as they are found.
    std::vector<Sign*> right = shownSigns(true);
    std::vector<Sign*> wrong = shownSigns(false);
    for (Sign* s : right) tap(*s);
    // This crossing may have no wrong sign, and then there is nothing to tap here.
    if (!wrong.empty()) {
        tap(*wrong[0]);
        EXPECT_EQ(hearts(), 5) << "a wrong sign tapped during the crossing costs nothing";
    }
    // Waits until the veil covers the screen fully, which comes after the turtle has crossed.
    ASSERT_TRUE(t.stepUntil([&] { return game().FSCreen->CurrentState() == OskUtils::Visual::FadeState::VISIBLE; }, 600));
    EXPECT_FALSE(game().canClick);
    ASSERT_TRUE(waitForTaps());
    EXPECT_EQ(game().FSCreen->CurrentState(), OskUtils::Visual::FadeState::INVISIBLE);
    EXPECT_EQ(game().turtleFace(), TurtleStoneJump::normalFace);
}
