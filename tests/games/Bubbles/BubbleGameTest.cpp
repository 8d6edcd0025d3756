// The bubbles scene played headless by a bot that taps where the bubbles are on screen:
// to the good end, to the bad end, and through the rules of a spawn pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "games/Bubbles/BubbleGame.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

using engine::LogType;
using OskUtils::Interface::Video::MovieConfig;

namespace {

using Navigator = OskUtils::Interface::Navigation::Navigator;

using Prepared = GameTest::Process;

class Bubbles : public ::testing::Test {
protected:
    Bubbles() {
        GameTest::openScene(t, "cap3game4");
        t.step();
    }

    BubbleGame& game() { return *t.world.findObjectOfType<BubbleGame>(); }
    int hearts() { return game().lifeHUD->currentLifes(); }
    int logged(const char* line) { return t.console.count(LogType::Log, line); }

    std::vector<Bubble*> bubbles() {
        std::vector<Bubble*> out;
        for (auto& b : game()._spawnedBubbles)
            if (b) out.push_back(b.get());
        return out;
    }
    bool fullScreen() {
        return t.stepUntil([&] { return int(bubbles().size()) == BubbleGame::bubblesOnScreen; }, 300);
    }

    // A grown bubble whose middle no other bubble covers, so a tap there reaches it alone
    // (a bubble's circle has a radius of 1.05 times its scale; a little more for the tap's rounding).
    Bubble* tappable(bool wanted) {
        for (Bubble* b : bubbles()) {
            if (b->isWanted() != wanted || b->transform().localScale().x < 0.75f) continue;
            engine::Vector3 at = b->transform().position();
            bool alone = true;
            for (Bubble* other : bubbles()) {
                if (other == b) continue;
                engine::Vector3 o = other->transform().position();
                alone = alone && std::hypot(o.x - at.x, o.y - at.y) > 1.05f * other->transform().localScale().x + 0.3f;
            }
            if (alone) return b;
        }
        return nullptr;
    }
    // Waits for a bubble of the kind to drift free, then taps it.
    bool pop(bool wanted) {
        Bubble* b = nullptr;
        if (!t.stepUntil([&] { return (b = tappable(wanted)) != nullptr; }, 900)) return false;
        GameTest::tapWorldPoint(t, b->transform().position());
        return true;
    }
    void expectOnlyTheEnd(const char* movie) {
        auto config = MovieConfig::Consume();
        ASSERT_TRUE(config);
        EXPECT_EQ(config->targetMovie, movie);
        EXPECT_EQ(config->prevScene, "cap3game4");
        EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
    }

    Prepared prepared;
    TestWorld t;
};

}  // namespace

TEST_F(Bubbles, TheBotPopsTheSadFacesAndWins) {
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    const int toFound = game()._toFound;
    for (int found = 0; found < toFound; ++found) {
        ASSERT_TRUE(fullScreen()) << "pop " << found;
        EXPECT_TRUE(game().anyShows(true) && game().anyShows(false)) << "both groups are offered";
        ASSERT_TRUE(pop(true)) << "no sad face came free, pop " << found;
        EXPECT_EQ(logged("Good click!"), found + 1);
        EXPECT_EQ(game()._foundBubbles, found + 1);
    }
    EXPECT_EQ(logged("Bad click!"), 0);
    EXPECT_EQ(hearts(), 5);
    EXPECT_EQ(logged("GAME OVER!"), 1);
    EXPECT_TRUE(game().gameIsDead);
    expectOnlyTheEnd("c3o4g.mp4");
    for (auto& line : t.console.texts(LogType::Warning)) ADD_FAILURE() << line;
    for (auto& line : t.console.texts(LogType::Error)) ADD_FAILURE() << line;
}

TEST_F(Bubbles, PoppingHappyFacesCostsTheHeartsAndLoses) {
    for (int heartsLeft = 4; heartsLeft >= 0; --heartsLeft) {
        ASSERT_TRUE(fullScreen());
        ASSERT_TRUE(pop(false));
        EXPECT_EQ(hearts(), heartsLeft);
    }
    EXPECT_EQ(logged("Bad click!"), 4);
    EXPECT_EQ(logged("END GAME BAD!"), 1);
    EXPECT_EQ(logged("Good click!"), 0);
    EXPECT_TRUE(game().gameIsDead);
    expectOnlyTheEnd("c3o4b.mp4");
}

TEST_F(Bubbles, AWrongPopRemovesTheBubbleAndANewOneAppears) {
    ASSERT_TRUE(fullScreen());
    Bubble* wrong = nullptr;
    ASSERT_TRUE(t.stepUntil([&] { return (wrong = tappable(false)) != nullptr; }, 900));
    engine::Ref<Bubble> popped = *wrong;
    std::vector<Bubble*> before = bubbles();
    GameTest::tapWorldPoint(t, wrong->transform().position());
    EXPECT_FALSE(popped) << "the popped bubble is gone";
    EXPECT_EQ(hearts(), 4);
    ASSERT_TRUE(fullScreen()) << "a new bubble takes its place";
    int fresh = 0;
    for (Bubble* b : bubbles()) fresh += std::find(before.begin(), before.end(), b) == before.end();
    EXPECT_EQ(fresh, 1);
    EXPECT_TRUE(game().anyShows(true) && game().anyShows(false));
}

TEST_F(Bubbles, EverySpawnPassOffersBothGroups) {
    // Emptying the screen again and again: every refill must bring back a face of each
    // group, whatever the draws.
    game()._toFound = 1000;
    for (int pass = 0; pass < 25; ++pass) {
        ASSERT_TRUE(fullScreen()) << "pass " << pass;
        EXPECT_TRUE(game().anyShows(true)) << "pass " << pass;
        EXPECT_TRUE(game().anyShows(false)) << "pass " << pass;
        std::vector<Bubble*> all = bubbles();
        for (size_t i = 1; i < all.size(); ++i) t.world.destroy(all[i]->gameObject());
        t.step();
        game().OnBubbleClick(*all[0], true);
    }
}
