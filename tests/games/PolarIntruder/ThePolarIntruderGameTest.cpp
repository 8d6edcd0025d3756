// The polar intruder scene played headless by a bot that taps where the animals are on
// screen: to the good end, to the bad end, and through the rules of a check.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "framework/Common/RandomInt.h"
#include "framework/Interface/Events/NavigationEventSystem.h"
#include "framework/Interface/InterfacePlayList/ActionList.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/MovieConfig.h"
#include "framework/Games/GameControl.h"
#include "framework/Interface/Loading/LoadingScreen.h"
#include "framework/Sound/SoundManager.h"
#include "games/PolarIntruder/ThePolarIntruderGame.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

using engine::LogType;
using OskUtils::Interface::Video::MovieConfig;

namespace {

using Navigator = OskUtils::Interface::Navigation::Navigator;

using Prepared = GameTest::Process;

// Every test starts with a freshly opened scene, because gtest builds a new fixture object for
// each one. The helpers read the game's own fields to learn where the animals are and which of
// them intrude, but stamping and checking go through taps at screen positions, so the route from a
// tap to the animal or the button is tested too.
class PolarIntruder : public ::testing::Test {
protected:
    // The constructor body runs after the members are built, so the world already exists when the
    // scene is opened in it.
    PolarIntruder() { open(); }

    // As the application does: the real loading screen covers every change of scene.
    void open() {
        // One step after opening lets the scene run a frame before a test looks at it. The round
        // is not ready by then: tests that need the check button call roundReady() first.
        GameTest::openScene(t, "cap1game2");
        t.step();
    }

    // Looked up anew on each call and dereferenced without a check, so it may be called only while
    // the game's scene is open.
    ThePolarIntruderGame& game() { return *t.world.findObjectOfType<ThePolarIntruderGame>(); }
    int hearts() { return game().lifeHUD->currentLifes(); }

    // Returns plain pointers to animals that the game owns. They belong to the round now shown, so
    // collect them again after a new round has come. Empty entries in the game's list are skipped.
    std::vector<ClickableAnimal*> animals(bool intruders) {
        std::vector<ClickableAnimal*> out;
        for (auto& a : game()._spawnedAnimals)
            if (a && a->isIntruder() == intruders) out.push_back(a.get());
        return out;
    }
    std::vector<ClickableAnimal*> intruders() { return animals(true); }
    std::vector<ClickableAnimal*> polars() { return animals(false); }

    // Steps until the round's animals are out and the check button is accepted.
    bool roundReady() {
        // Both conditions are needed, since the animals are already there while the check is still
        // refused. Returns false when 400 steps pass without both holding, so callers assert the
        // result.
        return t.stepUntil([&] { return game()._canClick && !game()._spawnedAnimals.empty(); }, 400);
    }

    void tapAt(engine::Vector3 world) {
        GameTest::tapWorldPoint(t, world);
    }
    // Aims at the animal's sprite and not at the animal's own transform. A tap toggles: on a
    // stamped animal it takes the stamp away.
    void tap(ClickableAnimal& animal) { tapAt(animal._animalSprite->transform().position()); }
    void pressCheck() { tapAt(t.find("CheckButton")->transform().position()); }

    // Each comparison adds 0 or 1, and an empty entry adds 0.
    int stamps() {
        int n = 0;
        for (auto& a : game()._spawnedAnimals) n += a && a->hasStamp();
        return n;
    }
    int logged(const char* line) { return t.console.count(LogType::Log, line); }

    // Wins the shown round by stamping its intruders.
    void winRound() {
        // Expects a round with no stamps yet. An intruder that already has one would lose it here,
        // and the check would then not pass.
        for (ClickableAnimal* a : intruders()) tap(*a);
        pressCheck();
    }

    // Plays won rounds until one with `count` intruders is shown; the game is given
    // rounds enough not to end first.
    bool reachRoundWithIntruders(int count) {
        game()._rounds = 40;
        // With 40 rounds and at most 39 wins, the game's last round is never won here, so the
        // scene stays in play for the caller.
        for (int round = 0; round < 39; ++round) {
            if (!roundReady()) return false;
            // Returns before winning, so the caller gets the matching round untouched and ready
            // for a check.
            if (game()._intruderCount == count) return true;
            winRound();
        }
        return false;
    }

    // Tests both directions at once: the polar animal of kind 0 must stand on the perch and every
    // other animal must stand off it. The type has to be asked too, because intruder kinds have
    // their own numbering and an intruder of kind 0 is not the owl. Only x and y are compared, so
    // a different depth does not matter.
    void expectOwlOnItsPlace() {
        engine::Vector3 perch = t.find("Places/Owl")->transform().position();
        for (auto& a : game()._spawnedAnimals) {
            engine::Vector3 at = a->transform().position();
            bool onPerch = at.x == perch.x && at.y == perch.y;
            EXPECT_EQ(onPerch, !a->isIntruder() && a->animalIndex() == 0) << "kind " << a->animalIndex();
        }
    }

    // Members are built in the order they are declared and destroyed in reverse, so this one is
    // there before the world and outlives it. Keep it above the world.
    Prepared prepared;
    TestWorld t;
};

}  // namespace

TEST_F(PolarIntruder, TheBotStampsTheIntrudersOfEveryRoundAndWins) {
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    std::vector<int> intruderKinds;
    for (int round = 0; round < game()._rounds; ++round) {
        ASSERT_TRUE(roundReady()) << "round " << round;
        EXPECT_EQ(int(game()._spawnedAnimals.size()), 6);
        EXPECT_EQ(int(intruders().size()), game()._intruderCount);
        expectOwlOnItsPlace();
        // The kinds are noted before the win, while this round's animals are still the ones in the
        // list.
        for (ClickableAnimal* a : intruders()) intruderKinds.push_back(a->animalIndex());
        winRound();
        // The count runs over the whole game: 1 after round 0, 2 after round 1. Both a missed and
        // a doubled win would show.
        EXPECT_EQ(logged("Verification passed succesfully!"), round + 1);
        EXPECT_EQ(stamps(), game()._intruderCount) << "the stamps stay while the round is praised";
    }
    EXPECT_EQ(hearts(), 5);
    // Compares order as well as content: the game must remember its intruders in the order in
    // which they were spawned, round after round.
    EXPECT_EQ(game().lastIntruders, intruderKinds);
    ASSERT_TRUE(t.stepUntil([] { return MovieConfig::Exists(); }, 120));
    EXPECT_EQ(logged("GAME OVER!"), 1);
    // A set drops duplicates, so equal sizes mean that no kind was repeated.
    EXPECT_EQ(std::set<int>(intruderKinds.begin(), intruderKinds.end()).size(), intruderKinds.size())
        << "no intruder kind twice in a game";
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c1o2g.mp4");
    EXPECT_EQ(config->prevScene, "cap1game2");
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
    // The counts above only say how many lines there were. These loops put the text of each one
    // into the test report.
    for (auto& line : t.console.texts(LogType::Warning)) ADD_FAILURE() << line;
    for (auto& line : t.console.texts(LogType::Error)) ADD_FAILURE() << line;
}

TEST_F(PolarIntruder, StampingAPolarAnimalCostsAHeartUntilTheGameIsLost) {
    ASSERT_TRUE(roundReady());
    // Four failed checks take the hearts from 5 to 1, with the failure count going from 5 - 4 = 1
    // to 5 - 1 = 4. The fifth stands after the loop because it ends the game, and the loop's
    // demand that taps are accepted again would not hold for it.
    for (int heartsLeft = 4; heartsLeft >= 1; --heartsLeft) {
        tap(*polars()[0]);
        EXPECT_EQ(stamps(), 1);
        pressCheck();
        EXPECT_EQ(hearts(), heartsLeft);
        EXPECT_EQ(logged("Verification fail!"), 5 - heartsLeft);
        // The wiped stamps are looked for one step after the failed check.
        t.step();
        EXPECT_EQ(stamps(), 0) << "a failed check wipes the stamps";
        EXPECT_TRUE(game()._intruderAnimals.empty());
        EXPECT_TRUE(game()._canClick) << "the child may try again at once";
    }
    tap(*polars()[1]);
    pressCheck();
    EXPECT_EQ(hearts(), 0);
    EXPECT_EQ(logged("END GAME BAD!"), 1);
    EXPECT_TRUE(game().gameIsDead);
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c1o2b.mp4");
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
    EXPECT_EQ(logged("Verification passed succesfully!"), 0);
}

// Tries the same round three times: with too few stamps, with one too many and with exactly the
// right ones. Only the last may pass, and the two failures cost one heart each.
TEST_F(PolarIntruder, WithTwoIntrudersOnlyBothTogetherPass) {
    ASSERT_TRUE(reachRoundWithIntruders(2));
    int heartsBefore = hearts();
    auto two = intruders();
    ASSERT_EQ(two.size(), 2u);

    tap(*two[0]);
    pressCheck();
    EXPECT_EQ(hearts(), heartsBefore - 1) << "one of two intruders is not enough";
    t.step();

    // The failed check wiped the first stamp, so both intruders have to be stamped again.
    tap(*two[0]);
    tap(*two[1]);
    tap(*polars()[0]);
    pressCheck();
    EXPECT_EQ(hearts(), heartsBefore - 2) << "a polar animal among the stamps fails";
    t.step();

    // The rounds won on the way here have logged the same line, so the test compares with the
    // count before this check.
    int passed = logged("Verification passed succesfully!");
    tap(*two[0]);
    tap(*two[1]);
    pressCheck();
    EXPECT_EQ(logged("Verification passed succesfully!"), passed + 1);
    EXPECT_EQ(hearts(), heartsBefore - 2);
}

TEST_F(PolarIntruder, OneIntruderWithAPolarAnimalFails) {
    ASSERT_TRUE(reachRoundWithIntruders(1));
    int heartsBefore = hearts();
    tap(*intruders()[0]);
    tap(*polars()[0]);
    pressCheck();
    EXPECT_EQ(hearts(), heartsBefore - 1);
    // Exactly one, because every round on the way here was won without a failed check.
    EXPECT_EQ(logged("Verification fail!"), 1);
}

TEST_F(PolarIntruder, CheckingWithNothingMarkedDoesNothing) {
    ASSERT_TRUE(roundReady());
    pressCheck();
    // Ninety steps leave time for a verdict that might come late.
    t.step(90);
    EXPECT_EQ(hearts(), 5);
    EXPECT_EQ(logged("Verification fail!"), 0);
    EXPECT_EQ(logged("Verification passed succesfully!"), 0);
    EXPECT_FALSE(game().gameIsDead);
}

// Deliberately does not wait with roundReady(): after the fixture's single step the animals are
// out but the check is not yet accepted. The two assertions pin down that starting state, without
// which the test would prove nothing.
TEST_F(PolarIntruder, CheckIsRefusedUntilTheRoundIsShown) {
    ASSERT_FALSE(game()._spawnedAnimals.empty());
    ASSERT_FALSE(game()._canClick);
    tap(*intruders()[0]);
    pressCheck();
    EXPECT_EQ(logged("Verification passed succesfully!") + logged("Verification fail!"), 0);
    EXPECT_EQ(stamps(), 1) << "animals take stamps while they fade in";
}

TEST_F(PolarIntruder, ASecondTapTakesTheStampAway) {
    ASSERT_TRUE(roundReady());
    ClickableAnimal& animal = *polars()[0];
    tap(animal);
    EXPECT_TRUE(animal.hasStamp());
    // The game's list holds whatever is stamped, whether or not it intrudes: here its single entry
    // is a polar animal.
    EXPECT_EQ(game()._intruderAnimals.size(), 1u);
    tap(animal);
    EXPECT_FALSE(animal.hasStamp());
    EXPECT_TRUE(game()._intruderAnimals.empty());
    pressCheck();
    EXPECT_EQ(hearts(), 5) << "nothing is marked any more";
}

TEST_F(PolarIntruder, AWonRoundTakesNoMoreTapsAndTheNextOneIsNew) {
    ASSERT_TRUE(roundReady());
    // These pointers are used once more right after the win, while the praised round is still on
    // screen, and not after the next round has come.
    std::vector<ClickableAnimal*> first = polars();
    winRound();
    tap(*first[0]);
    EXPECT_FALSE(first[0]->hasStamp()) << "the praised round stays as it is";
    pressCheck();
    EXPECT_EQ(hearts(), 5);
    ASSERT_TRUE(roundReady());
    EXPECT_EQ(game()._roundIndex, 1);
    EXPECT_EQ(stamps(), 0);
    EXPECT_TRUE(game()._intruderAnimals.empty());
    EXPECT_EQ(int(game()._spawnedAnimals.size()), 6);
    expectOwlOnItsPlace();
}

TEST_F(PolarIntruder, IntruderKindsComeAgainOnlyWhenAllWereUsed) {
    // Ten intruder kinds: more rounds than they can fill must not hang the game.
    game()._rounds = 12;
    std::vector<int> kinds;
    for (int round = 0; round < 12; ++round) {
        ASSERT_TRUE(roundReady()) << "round " << round;
        expectOwlOnItsPlace();
        for (ClickableAnimal* a : intruders()) kinds.push_back(a->animalIndex());
        winRound();
    }
    // Each round has at least one intruder, so twelve rounds give twelve kinds or more. This also
    // guards the range of ten taken below.
    ASSERT_GE(kinds.size(), 12u);
    std::set<int> firstTen(kinds.begin(), kinds.begin() + 10);
    EXPECT_EQ(firstTen.size(), 10u) << "every kind once before any comes again";
    EXPECT_GE(t.console.count(LogType::Warning, "Every intruder kind was used"), 1);
    EXPECT_TRUE(t.stepUntil([] { return MovieConfig::Exists(); }, 120));
}

TEST_F(PolarIntruder, AWonRoundIsNotAcceptedAgainWhenTheVeilClears) {
    ASSERT_TRUE(roundReady());
    winRound();
    // Waits for the second round's animals only, not for the check to be accepted, which is the
    // moment this test is about.
    ASSERT_TRUE(t.stepUntil([&] { return game()._roundIndex == 1 && !game()._spawnedAnimals.empty(); }, 300));
    ASSERT_TRUE(t.stepUntil([&] { return !game()._spawnedAnimals.empty() && game()._spawnedAnimals[0]->getComponent<ClickableAnimal>(); }));
    winRound();
    EXPECT_EQ(logged("Verification passed succesfully!"), 1) << "the button waits while the veil still covers the round";
    ASSERT_TRUE(roundReady());
    // The refused attempt may have left stamps on the intruders. Tapping those again would remove
    // them, so only the unstamped ones are tapped.
    for (ClickableAnimal* a : intruders())
        if (!a->hasStamp()) tap(*a);
    pressCheck();
    EXPECT_EQ(logged("Verification passed succesfully!"), 2);
    for (int i = 0; i < 60; ++i) pressCheck();
    EXPECT_EQ(logged("Verification passed succesfully!"), 2) << "one round is won once";
    // Two wins move the index from 0 to 2, and the extra presses must not push it further.
    EXPECT_EQ(game()._roundIndex, 2);
}

namespace {

// The share of a sprite's opaque pixels in the browns, tans and oranges of a desert or a
// forest animal: what made a brown owl or a deer look like one of the intruders.
float warmShare(const engine::SpriteRenderer& renderer) {
    const auto& sprite = renderer.sprite;
    if (!sprite || !sprite->texture()) return 1;
    // Only the sprite's own rectangle of the texture is read, with the right and upper edges left
    // out.
    engine::Rect r = sprite->rect();
    int opaque = 0, warm = 0;
    for (int y = int(r.y); y < int(r.yMax()); ++y)
        for (int x = int(r.x); x < int(r.xMax()); ++x) {
            engine::Color c = sprite->texture()->pixel(x, y);
            if (c.a < 0.5f) continue;
            ++opaque;
            float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            // Greys and near blacks are sorted out first, and testing hi before the division also
            // keeps it from dividing by zero. Example: (0.6, 0.4, 0.2) has a saturation of 0.4 /
            // 0.6 = 0.67, and green lies 0.2 / 0.4 = 0.5 of the way from blue to red, so it counts
            // as warm.
            bool saturated = hi > 0.2f && (hi - lo) / hi > 0.3f;
            // Red above green above blue: hues from about 15 to 50 degrees.
            warm += saturated && c.r == hi && c.g > c.b && (c.g - c.b) > 0.25f * (c.r - c.b) && (c.g - c.b) < 0.85f * (c.r - c.b);
        }
    return opaque ? float(warm) / float(opaque) : 1;
}

}  // namespace

TEST_F(PolarIntruder, EveryPolarAnimalLooksLikeItLivesInTheSnow) {
    ASSERT_TRUE(roundReady());
    ClickableAnimal& animal = *game()._spawnedAnimals.at(0);
    // An animal carries the pictures of all kinds below it, one child per type and one grandchild
    // per kind, so looking at a single animal covers them all.
    auto* polar = animal.children.at(size_t(AnimalType::POLAR))->getComponent<OskUtils::Visual::ObjectSequence>();
    ASSERT_NE(polar, nullptr);
    // A round has six animals, so one intruder leaves five places for polar kinds.
    ASSERT_GE(polar->childCount(), 5) << "the owl and four polar animals for a round with one intruder";
    for (auto& kind : polar->children) {
        auto* renderer = kind->getComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr) << kind->name();
        EXPECT_LT(warmShare(*renderer), 0.25f) << kind->name() << " looks brown, like an animal of warm lands";
    }
    auto* intruders = animal.children.at(size_t(AnimalType::INTRUDER))->getComponent<OskUtils::Visual::ObjectSequence>();
    ASSERT_NE(intruders, nullptr);
    // The counter-check: a measure that called nothing warm would pass the loop above for any
    // picture.
    int warm = 0;
    for (auto& kind : intruders->children) warm += warmShare(*kind->getComponent<engine::SpriteRenderer>()) >= 0.25f;
    EXPECT_GT(warm, 0) << "the measure tells a lion or a camel from the snow animals";
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}
