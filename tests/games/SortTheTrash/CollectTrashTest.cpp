// The trash-sorting game in its real scene, played by taps at the bins' screen positions.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Platform/Screen.h"
#include "engine/Render/Renderer.h"
#include "engine/Scene/Prefab.h"
#include "framework/Common/OSKCam.h"
#include "framework/Common/RandomInt.h"
#include "framework/Games/GameControl.h"
#include "framework/Games/LifeHUD.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/Loading/LoadingScreen.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "framework/Sound/SoundManager.h"
#include "games/SortTheTrash/CollectTrash.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

using engine::LogType;
using OskUtils::Interface::Navigation::Navigator;
using OskUtils::Interface::Video::MovieConfig;

namespace {

// Each test opens the real scene anew and plays it by tapping bins. The helpers ask the game which
// piece is marked and which bin takes it, so a test can choose a right or a wrong bin whatever
// layout was dealt.
class SortTheTrashGame : public ::testing::Test {
protected:
    SortTheTrashGame() {
        // The process is prepared before the scene is opened, and one step then lets the scene run
        // a frame.
        GameTest::prepareProcess();
        GameTest::openScene(t, "cap4game2");
        t.step();
    }

    CollectTrash& game() { return *t.world.findObjectOfType<CollectTrash>(); }
    int hearts() { return t.world.findObjectOfType<OskUtils::Interface::LifeHUD>()->currentLifes(); }

    void tap(const engine::GameObject& object) {
        GameTest::tapWorldPoint(t, object.transform().position());
    }

    // Follows the game's current index, so after a piece is sorted the same call gives another
    // place. Keep the reference if the old place is still needed.
    CollectTrash::TrashPlace& marked() { return *game().trashSequences.at(size_t(game().currentTrashIndex)); }
    const engine::GameObject& markedItem() { return *CollectTrash::itemOf(marked()); }

    // Returns the first bin whose answer matches: with right set the bin that takes the item,
    // otherwise the first one that does not.
    engine::GameObject& binFor(const engine::GameObject& item, bool right) {
        for (auto& can : game().trashCans)
            if (CollectTrash::belongsIn(item, *can) == right) return *can;
        // An ASSERT can't be used in a function that returns a value, so the failure is recorded
        // and some bin is returned to let the test go on.
        ADD_FAILURE() << "no bin of that kind for " << item.name();
        return *game().trashCans[0];
    }

    int circlesShown() {
        int n = 0;
        for (auto& circle : game().trashCircles) n += circle->activeInHierarchy();
        return n;
    }

    // The end of the game also stops the wait, because taps are not accepted again after the last
    // piece. False means 400 steps passed without either.
    bool waitForTaps() { return t.stepUntil([&] { return game().canClick || game().gameIsDead; }, 400); }

    TestWorld t;
};

}  // namespace

TEST_F(SortTheTrashGame, ABotSortsEveryPieceOnceAndWins) {
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    const size_t places = game().trashSequences.size();
    std::set<int> markedPlaces;
    for (size_t piece = 0; piece < places; ++piece) {
        SCOPED_TRACE("piece " + std::to_string(piece));
        ASSERT_TRUE(game().canClick);
        EXPECT_EQ(circlesShown(), 1);
        EXPECT_TRUE(game().trashCircles[size_t(game().currentTrashIndex)]->activeSelf()) << "the circle marks the piece";
        // insert reports false in second when the place was already in the set.
        EXPECT_TRUE(markedPlaces.insert(game().currentTrashIndex).second) << "a place is marked twice";
        // Place and bin are taken before the tap, since the game will have marked another piece by
        // the time the flight is over.
        CollectTrash::TrashPlace& place = marked();
        engine::GameObject& bin = binFor(markedItem(), true);

        tap(bin);
        EXPECT_FALSE(game().canClick) << "no taps while the piece flies";
        EXPECT_EQ(circlesShown(), 0);
        EXPECT_EQ(CollectTrash::itemOf(place)->getComponent<engine::Renderer>()->sortingOrder, 1) << "the flier draws above";
        tap(bin);  // a second tap during the flight changes nothing
        ASSERT_TRUE(waitForTaps());
        EXPECT_FALSE(place.gameObject().activeSelf()) << "the piece is gone into the bin";
        EXPECT_EQ(place.transform().position(), bin.transform().position());
    }
    EXPECT_EQ(markedPlaces.size(), places);
    EXPECT_TRUE(game().gameIsDead);
    // One line per piece also shows that the second tap during each flight was not counted.
    EXPECT_EQ(t.console.count(LogType::Log, "Good click!"), int(places));
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME GOOD!"), 1);
    EXPECT_EQ(hearts(), 5);
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c4o2g.mp4");
    EXPECT_EQ(config->prevScene, "cap4game2");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(SortTheTrashGame, ABotThatPicksWrongBinsLosesEveryHeart) {
    // Two wrong bins per piece; then the right one moves on to the next piece.
    int heartsLeft = 5;
    // With two wrong bins per piece the hearts go 5, 4, 3 on the first, 3, 2, 1 on the second, and
    // reach 0 at the first wrong bin of the third.
    while (!game().gameIsDead) {
        ASSERT_TRUE(game().canClick);
        const engine::GameObject& item = markedItem();
        for (auto& can : game().trashCans) {
            // The state is asked again for each bin, because the last heart can go in the middle
            // of this loop and the bins after it must not be tapped.
            if (CollectTrash::belongsIn(item, *can) || game().gameIsDead) continue;
            tap(*can);
            // EXPECT_EQ evaluates its arguments once, so the expected count drops by exactly one
            // per wrong tap.
            EXPECT_EQ(hearts(), --heartsLeft);
        }
        if (game().gameIsDead) break;
        tap(binFor(item, true));
        // Waits out the flight, so the next pass finds a new piece marked and taps accepted.
        ASSERT_TRUE(waitForTaps());
    }
    EXPECT_EQ(heartsLeft, 0);
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 5);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME BAD!"), 1);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME GOOD!"), 0);
    EXPECT_FALSE(game().canClick);
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c4o2b.mp4");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(SortTheTrashGame, AWrongBinCostsOneHeartPerPiece) {
    const engine::GameObject& item = markedItem();
    engine::GameObject& wrong = binFor(item, false);
    tap(wrong);
    tap(wrong);
    tap(wrong);
    EXPECT_EQ(hearts(), 4) << "the same wrong bin again is ignored";
    EXPECT_TRUE(game().canClick);
    // Compares addresses: it must be the very same item, not another of the same kind.
    EXPECT_EQ(&markedItem(), &item) << "the piece stays marked";
    tap(binFor(item, true));
    ASSERT_TRUE(waitForTaps());
    // The game remembers the wrong bins of the current piece here. Sorting the piece must empty
    // the list, or the next piece would get wrong taps for free.
    EXPECT_TRUE(game().alreadyClicked.empty());
    // The bin tapped wrongly before counts again for the next piece, unless it is that piece's bin.
    if (!CollectTrash::belongsIn(markedItem(), wrong)) {
        tap(wrong);
        EXPECT_EQ(hearts(), 3);
    }
}

TEST_F(SortTheTrashGame, EveryLayoutShowsTwoPaperTwoPlasticAndGlassOnTheRest) {
    CollectTrash& g = game();
    for (int round = 0; round < 200; ++round) {
        // The first pass checks the layout the scene started with, and the later ones each have a
        // new layout dealt.
        if (round) g.DoAsk();
        int paper = 0, plastic = 0, glass = 0;
        for (auto& place : g.trashSequences) {
            int item = int(place->CurrentChildIndex());
            // The item numbers run in three blocks: paper below firstPlastic, plastic from there
            // to below firstGlass, glass from firstGlass on. Each place therefore adds to exactly
            // one counter.
            paper += item < CollectTrash::firstPlastic;
            plastic += item >= CollectTrash::firstPlastic && item < CollectTrash::firstGlass;
            glass += item >= CollectTrash::firstGlass;
            ASSERT_LT(item, CollectTrash::itemCount);
        }
        ASSERT_EQ(paper, 2) << "round " << round;
        ASSERT_EQ(plastic, 2) << "round " << round;
        // Two paper and two plastic pieces take four places, so seven places, for example, would
        // leave three for glass.
        ASSERT_EQ(glass, int(g.trashSequences.size()) - 4) << "round " << round;
        ASSERT_EQ(circlesShown(), 1) << "round " << round;
    }
}

// Goes through every item of every place, not just those shown, and so ties the number blocks to
// the bins: an item put into the wrong block would find a bin with another name.
TEST_F(SortTheTrashGame, EveryItemFitsExactlyOneBinByName) {
    for (auto& place : game().trashSequences) {
        ASSERT_EQ(place->childCount(), CollectTrash::itemCount);
        for (int k = 0; k < CollectTrash::itemCount; ++k) {
            const char* kind = k < CollectTrash::firstPlastic ? "Paper" : k < CollectTrash::firstGlass ? "Plastic" : "Glass";
            const engine::GameObject& item = *place->children[size_t(k)];
            EXPECT_EQ(binFor(item, true).name(), kind) << item.name();
        }
    }
}

TEST_F(SortTheTrashGame, ASceneWithAnItemNoBinTakesIsReported) {
    CollectTrash& g = game();
    g.trashCans.pop_back();  // the glass bin
    // Drops what the scene's own start logged, so the count below comes from the second start
    // alone.
    t.console.clear();
    // Running start again makes the game check its scene with the bin gone.
    g.start();
    EXPECT_EQ(t.console.count(LogType::Error, "field 'trashSequences' place 0 item 15 'GlassBottle' fits 0 bins, not one"), 1);
}
