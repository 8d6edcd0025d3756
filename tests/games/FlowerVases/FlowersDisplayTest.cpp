// The flower vases game in its real scene, played by taps at the circles' screen positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Platform/Screen.h"
#include "engine/Render/SpriteRenderer.h"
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
#include "games/FlowerVases/FlowersDisplay.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

using Sequence = FlowersDisplay::Sequence;
using engine::LogType;
using OskUtils::Interface::Navigation::Navigator;
using OskUtils::Interface::Video::MovieConfig;

namespace {

// Opens the real scene for each test, with the screen size and random seed set before the scene
// makes its choices. The helpers read the live scene objects, and the tests act through taps,
// apart from a few that set up a vase or start a new round directly.
class FlowerVasesGame : public ::testing::Test {
protected:
    FlowerVasesGame() {
        GameTest::prepareProcess();
        GameTest::openScene(t, "cap4game3");
        t.step();
    }

    // Looked up on each call, because some tests load a scene again and a reference kept from
    // before would belong to the old one.
    FlowersDisplay& game() { return *t.world.findObjectOfType<FlowersDisplay>(); }
    int hearts() { return t.world.findObjectOfType<OskUtils::Interface::LifeHUD>()->currentLifes(); }

    void tap(const Sequence& circle) {
        GameTest::tapWorldPoint(t, circle.transform().position());
    }

    // The flowers the child sees in a vase.
    std::set<std::string> shownIn(int vase) {
        // activeInHierarchy also asks the parents, so a vase that is still hidden gives an empty
        // set even if flowers in its row are switched on.
        std::set<std::string> out;
        for (auto& flower : game().flowersInVases[vase])
            if (flower->activeInHierarchy()) out.insert(flower->name());
        return out;
    }
    // Circles whose flower the current vase holds already (wrong) or still misses (right).
    std::vector<Sequence*> circles(bool missing) {
        // The negated count is true when the vase misses the circle's flower, and that is compared
        // with the wish. With a rose in the vase, the rose circle gives false, so circles(false)
        // lists it and circles(true) does not.
        std::set<std::string> shown = shownIn(game().currentVaseIndex);
        std::vector<Sequence*> out;
        for (auto& circle : game().flowerCircles)
            if (!shown.count(FlowersDisplay::flowerOf(*circle)) == missing) out.push_back(circle.get());
        return out;
    }
    // Needs a vase that still misses a flower some circle offers; otherwise at(0) throws and the
    // test fails.
    Sequence& rightCircle() { return *circles(true).at(0); }

    // Starts the first vase with exactly these flowers of its row.
    void startFirstVaseWith(std::initializer_list<int> flowers) {
        // Each flower of the row is switched on or off by its index, so nothing of the random
        // start is left. The list of wrongly tapped circles is not touched; a test that tapped
        // before must clear it itself.
        auto& row = game().flowersInVases[0];
        for (int i = 0; i < row.Length(); ++i)
            row[i]->setActive(std::find(flowers.begin(), flowers.end(), i) != flowers.end());
    }

    // The end of the game also ends the wait, since no more taps are taken then and the wait would
    // run out. Callers that go on tapping must look at gameIsDead first.
    bool waitForTaps() { return t.stepUntil([&] { return game().canClick || game().gameIsDead; }, 400); }

    // A full vase keeps its colours and smiles: nothing about it reads as a punishment.
    bool looksFinished(int vase) {
        // White is the colour that leaves a sprite's picture untinted, so any other value means
        // the vase or a flower in it has been dimmed or coloured.
        auto colour = [](engine::GameObject* o) { return o->getComponent<engine::SpriteRenderer>()->color; };
        if (colour(game().vases[vase]->CurrentChild()) != engine::Color::white()) return false;
        for (auto& flower : game().flowersInVases[vase])
            if (flower->activeSelf() && colour(flower.get()) != engine::Color::white()) return false;
        return game().finishedMarks.at(size_t(vase))->activeInHierarchy();
    }

    // The largest share of one shown flower's picture that another flower of the vase covers.
    float mostCovered(int vase) {
        // Works on the sprites' bounding boxes, one pair at a time; what two neighbours cover
        // together is not added up. Fewer than two shown flowers give 0.
        std::vector<engine::Bounds> shown;
        for (auto& flower : game().flowersInVases[vase])
            if (flower->activeInHierarchy()) shown.push_back(flower->getComponent<engine::SpriteRenderer>()->bounds());
        float most = 0;
        for (const engine::Bounds& a : shown)
            for (const engine::Bounds& b : shown) {
                // Addresses are compared, not values, so two different flowers with equal bounds
                // still count as covering each other fully.
                if (&a == &b) continue;
                float w = std::min(a.max().x, b.max().x) - std::max(a.min().x, b.min().x);
                float h = std::min(a.max().y, b.max().y) - std::max(a.min().y, b.min().y);
                // Boxes that do not meet give a negative width or height, and two negatives would
                // multiply to a positive area, so both are checked. The share is of a's area: an
                // overlap of 1 by 1 is 0.25 of a 2 by 2 flower but 0.5 of a 1 by 2 one, which is
                // why each pair is taken both ways round.
                if (w > 0 && h > 0) most = std::max(most, w * h / (a.size().x * a.size().y));
            }
        return most;
    }

    TestWorld t;
};

}  // namespace

TEST_F(FlowerVasesGame, ABotFillsEveryVaseAndWins) {
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    FlowersDisplay& g = game();
    int vases = int(g.vases.size());
    int rightTaps = 0;
    for (int vase = 0; vase < vases; ++vase) {
        SCOPED_TRACE("vase " + std::to_string(vase));
        // Vases come up one by one: those up to the current one are active, the later ones still
        // hidden.
        for (int other = 0; other < vases; ++other)
            EXPECT_EQ(g.vases[other]->gameObject().activeSelf(), other <= vase) << "vase " << other;
        // A vase starts with one or two flowers, so the number of taps is not fixed; they are
        // counted and compared with the log at the end.
        while (g.currentVaseIndex == vase && g.canClick) {
            tap(rightCircle());
            ++rightTaps;
        }
        EXPECT_EQ(shownIn(vase).size(), 3u);
        EXPECT_FALSE(g.canClick) << "no taps while the stars fly";
        // After the last vase no taps come back; there the wait is ended by gameIsDead.
        ASSERT_TRUE(waitForTaps());
        EXPECT_TRUE(looksFinished(vase));
        if (vase + 1 < vases) {
            EXPECT_FALSE(looksFinished(vase + 1));
        }
    }
    EXPECT_TRUE(g.gameIsDead);
    EXPECT_EQ(t.console.count(LogType::Log, "Good click!"), rightTaps);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME GOOD!"), 1);
    EXPECT_EQ(hearts(), 5);
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c4o3g.mp4");
    EXPECT_EQ(config->prevScene, "cap4game3");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(FlowerVasesGame, ABotThatTapsFlowersAlreadyInTheVaseLosesEveryHeart) {
    FlowersDisplay& g = game();
    int badTaps = 0;
    while (!g.gameIsDead) {
        ASSERT_TRUE(waitForTaps());
        // The wait also returns when the game has ended, and then there is nothing more to tap.
        if (g.gameIsDead) break;
        std::vector<Sequence*> wrong;
        for (Sequence* c : circles(false))
            if (!g.wronglyTapped(*c)) wrong.push_back(c);
        // A circle costs a heart once per vase. When no fresh wrong one is left, a right tap puts
        // a flower in, and that flower's circle is the next wrong one; if the tap fills the vase,
        // the next vase brings new ones.
        if (wrong.empty()) {
            tap(rightCircle());
            continue;
        }
        int before = hearts();
        tap(*wrong[0]);
        ++badTaps;
        EXPECT_EQ(hearts(), before - 1);
    }
    EXPECT_EQ(badTaps, 5);
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 5);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME BAD!"), 1);
    EXPECT_FALSE(g.canClick);
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c4o3b.mp4");
    // Counted before the tap, because the vase may have been at any stage when the last heart
    // went.
    int shown = int(shownIn(g.currentVaseIndex).size());
    tap(rightCircle());
    EXPECT_EQ(int(shownIn(g.currentVaseIndex).size()), shown) << "an ended game takes no taps";
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(FlowerVasesGame, NoTwoVasesStartWithTheSameFlowerSetInEitherOrder) {
    FlowersDisplay& g = game();
    std::set<size_t> startSizes;
    // The counter hides the fixture's game(), so g is fetched before the loop. Round 0 checks the
    // start the scene made itself, the later rounds those made by DoAsk.
    for (int game = 0; game < 300; ++game) {
        if (game) g.DoAsk();
        std::set<std::set<std::string>> starts;
        for (int vase = 0; vase < int(g.vases.size()); ++vase) {
            // The vases after the first are hidden: read their rows.
            std::set<std::string> start;
            for (auto& flower : g.flowersInVases[vase])
                if (flower->activeSelf()) start.insert(flower->name());
            ASSERT_TRUE(start.size() == 1 || start.size() == 2) << "game " << game << " vase " << vase;
            startSizes.insert(start.size());
            // A start is a set of names, so rose and tulip equal tulip and rose; insert reports
            // false when an earlier vase of this round had the same set.
            ASSERT_TRUE(starts.insert(start).second) << "game " << game << " vase " << vase << " repeats a start";
        }
        std::set<std::string> offered;
        for (auto& circle : g.flowerCircles) offered.insert(FlowersDisplay::flowerOf(*circle));
        ASSERT_EQ(offered.size(), g.flowerCircles.size()) << "every circle offers another flower";
    }
    EXPECT_EQ(startSizes, (std::set<size_t>{1, 2})) << "both kinds of start come up";
}

TEST_F(FlowerVasesGame, ACircleWhoseFlowerIsAlreadyInTheVaseCountsAsWrongOncePerVase) {
    FlowersDisplay& g = game();
    Sequence& inVase = *circles(false).at(0);
    std::set<std::string> before = shownIn(0);
    // The first tap costs one of five hearts and changes nothing in the vase; the second on the
    // same circle costs nothing.
    tap(inVase);
    EXPECT_EQ(hearts(), 4);
    EXPECT_EQ(shownIn(0), before);
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 1);
    EXPECT_TRUE(g.canClick);
    tap(inVase);
    EXPECT_EQ(hearts(), 4) << "a circle tapped wrongly waits for the next vase";

    // A flower just put in the vase is in it too.
    startFirstVaseWith({0});
    // The circle tapped wrongly above may now be the one the vase misses, and it would still be
    // refused. Starting from one flower matters as well: the right tap makes two, so the vase is
    // not full and still takes the second tap.
    g.alreadyClicked.clear();
    Sequence& right = rightCircle();
    tap(right);
    EXPECT_EQ(t.console.count(LogType::Log, "Good click!"), 1);
    tap(right);
    EXPECT_EQ(hearts(), 3);
    EXPECT_EQ(shownIn(0).size(), 2u);
}

TEST_F(FlowerVasesGame, AVaseNeedsAsManyRightTapsAsItMissesFlowers) {
    struct Case {
        std::initializer_list<int> start;
        int tapsNeeded;
    };
    // A vase is full with three flowers: a start with flower 2 alone needs two taps, a start with
    // 1 and 4 needs one.
    for (Case c : {Case{{2}, 2}, Case{{1, 4}, 1}}) {
        SCOPED_TRACE("starts with " + std::to_string(c.start.size()));
        FlowersDisplay& g = game();
        startFirstVaseWith(c.start);
        // Counts from 1 so that the tap that fills the vase is left for after the loop, where the
        // opposite is expected of canClick.
        for (int i = 1; i < c.tapsNeeded; ++i) {
            tap(rightCircle());
            EXPECT_TRUE(g.canClick) << "the vase is not full yet";
        }
        tap(rightCircle());
        EXPECT_FALSE(g.canClick);
        EXPECT_EQ(shownIn(0).size(), 3u);
        ASSERT_TRUE(waitForTaps());
        EXPECT_EQ(g.currentVaseIndex, 1);
        EXPECT_TRUE(looksFinished(0));
        EXPECT_TRUE(g.vases[1]->gameObject().activeInHierarchy());
        EXPECT_EQ(hearts(), 5);
        // The next case starts from a fresh game.
        t.loadScene("cap4game3");
        t.step();
    }
}

TEST_F(FlowerVasesGame, AWrongTapIsForgivenAtTheNextVase) {
    FlowersDisplay& g = game();
    Sequence& wrong = *circles(false).at(0);
    std::string flower = FlowersDisplay::flowerOf(wrong);
    tap(wrong);
    ASSERT_TRUE(g.wronglyTapped(wrong));
    while (g.currentVaseIndex == 0 && g.canClick) tap(rightCircle());
    ASSERT_TRUE(waitForTaps());
    EXPECT_TRUE(g.alreadyClicked.empty());
    // The next vase's start is random, so the result is worked out from it: if the flower is there
    // already, the tap costs a second heart (3 left), otherwise it is a right tap and 4 stay.
    // Either way the vase holds the flower afterwards.
    bool inNext = shownIn(1).count(flower) > 0;
    tap(wrong);
    EXPECT_EQ(hearts(), inNext ? 3 : 4);
    EXPECT_EQ(shownIn(1).count(flower), 1u);
}

TEST_F(FlowerVasesGame, RowsThatDoNotMatchTheVasesAreReportedAndTheGameStaysStill) {
    // A small scene with one vase and one circle but an empty flowersInVases, so the number of
    // rows cannot match. The circle has a collider, so that the tap below has something to hit.
    t.loadSceneText(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4}}, {"type": "OSKCam"}]},
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Vase", "components": [{"type": "ObjectSequence", "fields": {"children": ["Vase/A", "Vase/B", "Vase/C", "Vase/D"]}}],
         "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}]},
        {"name": "Circle", "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.9}},
           {"type": "ObjectSequence", "fields": {"children": ["Circle/Rose"]}}], "children": [{"name": "Rose"}]},
        {"name": "Short", "components": [{"type": "FlowersDisplay", "fields": {
            "goodFXClip": "Sounds/good", "badFXClip": "Sounds/bad", "lifeHUD": "GameHUD/Hearts",
            "vases": ["Vase"], "flowerCircles": ["Circle"], "flowersInVases": []}}]}
    ]})", "short.json");
    t.step();
    EXPECT_EQ(t.console.count(LogType::Error, "Short: game field 'flowersInVases' needs one row per vase (1), has 0"), 1);
    FlowersDisplay& shortGame = *t.find("Short")->getComponent<FlowersDisplay>();
    EXPECT_FALSE(shortGame.canClick);
    tap(*shortGame.flowerCircles[0]);
    EXPECT_EQ(hearts(), 5);
}

TEST_F(FlowerVasesGame, EveryFlowerInAVaseStaysInSight) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("game " + std::to_string(round));
        // Fetched again in each round, because the scene is loaded anew at the end of the last
        // one.
        FlowersDisplay& g = this->game();
        for (int vase = 0; vase < int(g.vases.size()); ++vase) {
            ASSERT_TRUE(waitForTaps());
            EXPECT_LE(mostCovered(vase), 0.34f) << "at the start of vase " << vase;
            // Which flowers meet in a vase is random, so the cover is measured at the start and
            // after each added flower, over twenty games.
            while (g.currentVaseIndex == vase && g.canClick) {
                tap(rightCircle());
                EXPECT_LE(mostCovered(vase), 0.34f) << "vase " << vase << " with " << shownIn(vase).size() << " flowers";
            }
        }
        t.loadScene("cap4game3");
        t.step();
    }
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}
