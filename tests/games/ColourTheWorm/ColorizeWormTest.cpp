// The colour-the-worm game in its real scene: a bot reads the card, taps circles and OK,
// and plays to a good end and to a bad end; the edge cases of one task.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/Physics/CircleCollider2D.h"
#include "engine/Render/SpriteRenderer.h"
#include "tests/games/ColourTheWorm/WormFixture.h"

using engine::LogType;
using OskUtils::Interface::Video::MovieConfig;

// Reads the number and colour off the card as a player would, then colours that many circles,
// until the worm is full.
TEST_F(WormGame, TheBotColoursTheWholeWormAndWins) {
    startGame();
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    EXPECT_NEAR(game().paper->transform().position().y, ColorizeWorm::PAPER_SHOWN_Y, 1e-4);
    const int total = int(circles().size());
    int tasks = 0;
    // Each task colours at least one circle, so nine circles need nine tasks at most. The limit of
    // 20 stops a game that makes no progress.
    while (!game().gameIsDead && tasks < 20) {
        int asked = cardNumber();
        // Taken before OK is tapped, because a right answer lowers the remaining count.
        int left = game().circlesToColorRemaining;
        ASSERT_GE(asked, 1);
        ASSERT_LE(asked, std::min(3, left)) << "a task never asks for more circles than are empty";
        ASSERT_EQ(asked, game().numberAsked);
        // A circle's first child is its empty look, so its colours start at 1 while the card's
        // start at 0. Card colour 2 is child 3 of the circle.
        for (Sequence* c : colourCircles(asked))
            EXPECT_EQ(int(c->CurrentChildIndex()), cardColour() + 1) << "the circle takes the card's colour";
        tapOk();
        ++tasks;
        // With 9 circles left and 2 asked, the message must end in 7. The remaining count falls
        // with each right answer, so the same text cannot come from an earlier task.
        EXPECT_EQ(t.console.count(LogType::Log, "circlesToColorRemaining: " + std::to_string(left - asked)), 1);
        ASSERT_TRUE(t.stepUntil([&] { return game().canClick || game().gameIsDead; }, 240));
    }
    EXPECT_EQ(coloured(), total);
    EXPECT_EQ(t.console.count(LogType::Log, "Good click!"), tasks);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME GOOD!"), 1);
    EXPECT_EQ(heartsShown(), 5);
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c4o4g.mp4");
    EXPECT_EQ(config->prevScene, "cap4game4");
    // Checks the hand-over as it is requested; the film's scene is not waited for here.
    EXPECT_EQ(navigator().sceneToLoad(), "VideoPlayer");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
}

// Plays up to the last task and answers that one separately, to look at the moment between the
// last OK and the end.
TEST_F(WormGame, TheWholeWormEndsWithStarsAllOverAndThenTheGoodFilm) {
    startGame();
    // Every task but the last, then the last one by hand.
    while (game().circlesToColorRemaining > game().numberAsked) {
        // The loop stops when the asked number equals the circles left: with 9 left and 3 asked it
        // goes on, with 2 left and 2 asked the last task has come.
        colourCircles(game().numberAsked);
        tapOk();
        ASSERT_TRUE(waitForCard());
    }
    colourCircles(game().numberAsked);
    // Stars of earlier answers may still be in the world, so the new ones are counted as a
    // difference.
    size_t before = effects();
    tapOk();
    // 1 for the answer, 20 around and 1 in the middle make 22 more particle systems than before.
    EXPECT_EQ(effects(), before + 1 + 20 + 1) << "the answer's stars, twenty around and one in the middle";
    EXPECT_FALSE(game().gameIsDead) << "the end waits for the last stars";
    EXPECT_FALSE(game().canClick);
    // The game's end is set off later than the OK, so taps are already blocked while gameIsDead is
    // still false.
    ASSERT_TRUE(t.stepUntil([&] { return game().gameIsDead; }, 180));
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME GOOD!"), 1);
    EXPECT_EQ(MovieConfig::Consume()->targetMovie, "c4o4g.mp4");
}

// Gives five wrong answers, one for each heart, by colouring one circle more than asked.
TEST_F(WormGame, TheBotColoursOneTooManyEveryTimeAndLoses) {
    startGame();
    for (int heartsLeft = 4; heartsLeft >= 0; --heartsLeft) {
        ASSERT_FALSE(game().gameIsDead);
        // At most 3 are asked, so at most 4 circles are tapped. A wrong answer clears them again,
        // so all nine are empty at each turn and there are always enough.
        std::vector<Sequence*> tapped = colourCircles(game().numberAsked + 1);
        tapOk();
        EXPECT_EQ(heartsShown(), heartsLeft);
        for (Sequence* c : tapped) EXPECT_EQ(c->CurrentChildIndex(), 0u) << "a wrong count clears the task's circles";
        EXPECT_TRUE(game().currentlyColoredCircles.empty());
    }
    // The answer that takes the last heart logs this message too, in addition to the bad end.
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 5);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME BAD!"), 1);
    EXPECT_EQ(t.console.count(LogType::Log, "Good click!"), 0);
    EXPECT_TRUE(game().gameIsDead);
    EXPECT_FALSE(game().canClick);
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c4o4b.mp4");
    EXPECT_EQ(navigator().sceneToLoad(), "VideoPlayer");
    // All circles were cleared by the last wrong answer, so there is an empty one, and a tap on it
    // would send a pencil in a running game.
    tapOn(emptyCircles().front()->gameObject());
    EXPECT_EQ(game().pencilsInFlight(), 0) << "an ended game takes no taps";
}

TEST_F(WormGame, ColouringThreeForATaskOfTwoCostsAHeartAndClearsAllThree) {
    startGame();
    // Set by hand so that the test does not depend on the draw; three circles could otherwise be
    // the right answer.
    game().numberAsked = 2;
    std::vector<Sequence*> tapped = colourCircles(3);
    EXPECT_EQ(coloured(), 3);
    tapOk();
    EXPECT_EQ(heartsShown(), 4);
    EXPECT_EQ(coloured(), 0);
    for (Sequence* c : tapped) EXPECT_EQ(c->CurrentChildIndex(), 0u);
    EXPECT_TRUE(game().canClick) << "the same card stays to be tried again";
    // A wrong answer takes nothing off the remaining count, so the whole worm is still to be
    // coloured.
    EXPECT_EQ(game().circlesToColorRemaining, int(circles().size()));
}

// An answer must not be judged while a circle is about to change, so OK stays dead until the
// pencil has arrived.
TEST_F(WormGame, OkWhileAPencilIsStillFlyingDoesNothing) {
    startGame();
    Sequence* circle = emptyCircles().front();
    tapOn(circle->gameObject());
    ASSERT_EQ(game().pencilsInFlight(), 1);
    tapOk();
    EXPECT_EQ(game().okButtonRenderer->color.r, 1.0f) << "not even the grey press";
    // The two counts are added, so a single zero rules out a judgement of either kind.
    EXPECT_EQ(t.console.count(LogType::Log, "Good click!") + t.console.count(LogType::Log, "Bad click!"), 0);
    EXPECT_EQ(heartsShown(), 5);
    ASSERT_TRUE(waitForPencils());
    EXPECT_NE(circle->CurrentChildIndex(), 0u);
}

TEST_F(WormGame, OkWaitsForEveryPencilWhenSeveralFly) {
    startGame();
    std::vector<Sequence*> empty = emptyCircles();
    tapOn(empty[0]->gameObject());
    // The gap of a few frames makes the pencils land at different times. If both landed together,
    // the state checked below, one arrived and one in flight, would never be seen.
    t.step(6);
    tapOn(empty[1]->gameObject());
    EXPECT_EQ(game().pencilsInFlight(), 2);
    ASSERT_TRUE(t.stepUntil([&] { return empty[0]->CurrentChildIndex() != 0; }, 120));
    EXPECT_FALSE(game().canOkButtonBeClicked) << "the second pencil is still on its way";
    tapOk();
    EXPECT_EQ(heartsShown(), 5);
    ASSERT_TRUE(waitForPencils());
    EXPECT_TRUE(game().canOkButtonBeClicked);
    EXPECT_EQ(game().currentlyColoredCircles.size(), 2u);
}

// The circle still shows its empty look during the flight, so its look alone cannot tell the game
// that a pencil was sent.
TEST_F(WormGame, ASecondTapOnACircleWhosePencilFliesSendsNoSecondPencil) {
    startGame();
    Sequence* circle = emptyCircles().front();
    tapOn(circle->gameObject());
    tapOn(circle->gameObject());
    EXPECT_EQ(game().pencilsInFlight(), 1);
    ASSERT_TRUE(waitForPencils());
    EXPECT_EQ(game().currentlyColoredCircles.size(), 1u);
}

// A tap on a coloured circle undoes it, but just within the task that coloured it. An accepted
// answer fixes its circles for the rest of the game.
TEST_F(WormGame, ACircleOfThisTaskIsClearedByATapButOneOfAnEarlierTaskIsNot) {
    startGame();
    std::vector<Sequence*> earlier = colourCircles(game().numberAsked);
    tapOk();
    ASSERT_TRUE(waitForCard());
    // Remembered because the tap that follows must leave exactly this colour in place.
    const uint32_t earlierColour = earlier[0]->CurrentChildIndex();
    tapOn(earlier[0]->gameObject());
    EXPECT_EQ(earlier[0]->CurrentChildIndex(), earlierColour);
    EXPECT_EQ(game().pencilsInFlight(), 0);
    EXPECT_TRUE(game().currentlyColoredCircles.empty());

    // colourCircles() picks from the empty circles, so this cannot be one of the earlier task.
    Sequence* now = colourCircles(1).front();
    EXPECT_EQ(game().currentlyColoredCircles.size(), 1u);
    tapOn(now->gameObject());
    EXPECT_EQ(now->CurrentChildIndex(), 0u);
    EXPECT_TRUE(game().currentlyColoredCircles.empty());
    EXPECT_EQ(heartsShown(), 5);
}

TEST_F(WormGame, OkWithNothingColouredOnlyFlashesGrey) {
    startGame();
    tapOk();
    // The press greys the button for a moment; 0.15 seconds later it must be back at full
    // brightness.
    EXPECT_FLOAT_EQ(game().okButtonRenderer->color.r, 0.5f);
    t.stepSeconds(0.15);
    EXPECT_FLOAT_EQ(game().okButtonRenderer->color.r, 1.0f);
    EXPECT_EQ(heartsShown(), 5);
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 0);
    EXPECT_TRUE(game().canClick);
}

TEST_F(WormGame, TapsWaitForTheCardToComeDown) {
    // One bare step instead of startGame(), which would already wait for the card and skip the
    // state under test.
    t.step();
    EXPECT_FALSE(game().canClick);
    tapOn(emptyCircles().front()->gameObject());
    EXPECT_EQ(game().pencilsInFlight(), 0);
    ASSERT_TRUE(waitForCard());
    EXPECT_TRUE(game().canClick);
}

TEST_F(WormGame, APencilOfTheCardsColourFliesFromTheCupAndIsGoneAfterThreeFlights) {
    startGame();
    tapOn(emptyCircles().front()->gameObject());
    engine::GameObject* pencil = t.find("WormPencil");
    ASSERT_NE(pencil, nullptr);
    auto* look = pencil->getComponent<Sequence>();
    ASSERT_NE(look, nullptr);
    // A pencil has no empty look, so its index equals the card's, without the shift by one that
    // the circles have.
    EXPECT_EQ(int(look->CurrentChildIndex()), cardColour());
    EXPECT_TRUE(look->CurrentChild()->activeSelf());
    // The move speed is used as the seconds one flight takes. At 0.5 this would step 1.55 seconds,
    // three flights and a small margin.
    t.stepSeconds(3 * game().pensulaMoveSpeed + 0.05);
    EXPECT_EQ(t.find("WormPencil"), nullptr);
}

// The card, the pencil and the circles each hold their own list of colours and are matched by
// index, so a list of another length would show a wrong colour.
TEST_F(WormGame, EveryColourSequenceHasTheSameColoursAndTheTargetsAreFingerSized) {
    t.step();
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    const int colours = game().color->childCount();
    EXPECT_GE(colours, 2);
    EXPECT_EQ(game().number->childCount(), 3);
    auto pencil = game().pensulaPrefab->instantiate(t.world);
    EXPECT_EQ(pencil->getComponent<Sequence>()->childCount(), colours);
    for (Sequence* c : circles()) {
        // One child more than there are colours, for the empty look at index 0.
        EXPECT_EQ(c->childCount(), colours + 1) << c->gameObject().path();
        EXPECT_EQ(c->CurrentChildIndex(), 0u);
        auto* collider = c->gameObject().getComponent<engine::CircleCollider2D>();
        ASSERT_NE(collider, nullptr);
        // The diameter is scaled by 100 to compare it with 150, so a radius of 0.75 is the
        // smallest that passes.
        EXPECT_GE(collider->radius * 2 * 100, 150);
        engine::Vector2 s = screenOf(c->gameObject());
        EXPECT_TRUE(s.x > 0 && s.x < 1920 && s.y > 0 && s.y < 1080);
    }
    auto* ok = game().okButton->getComponent<engine::CircleCollider2D>();
    ASSERT_NE(ok, nullptr);
    EXPECT_GE(ok->radius * 2 * 100, 150);
    EXPECT_EQ(circles().size(), 9u);
    EXPECT_EQ(game().circlesToColorRemaining, 9);
}

// The count of a task from the two draws and the empty circles left.
TEST(ColorizeWormNumber, FollowsTheDrawsAndNeverAsksMoreThanAreLeft) {
    struct Case {
        float first, second;
        int remaining, expected;
    };
    // A first draw below 0.25 gives 1. Otherwise a second draw above 0.5 gives 2, and 0.5 or less
    // gives 3. The result is then cut to the circles left, so 0.90 and 0.10 give 3, but 2 with two
    // left.
    const Case cases[] = {
        {0.10f, 0.90f, 9, 1},  // below the chance: one, whatever the second draw
        {0.25f, 0.90f, 9, 2},  // at the chance: not one
        {0.60f, 0.51f, 9, 2},  {0.60f, 0.50f, 9, 3}, {0.99f, 0.00f, 9, 3},
        {0.90f, 0.10f, 1, 1},  // seven circles after tasks of 3 and 3: one, though 3 was drawn
        {0.90f, 0.90f, 1, 1},  {0.90f, 0.10f, 2, 2}, {0.10f, 0.10f, 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorizeWorm::numberFor(c.first, c.second, 0.25f, c.remaining), c.expected)
            << c.first << " " << c.second << " " << c.remaining;
}

TEST_F(WormGame, SevenCirclesAfterTasksOfThreeAndThreeAskForOne) {
    // Cut before the first frame runs, so the game starts its count from seven.
    game().wormCircles.resize(7);
    startGame();
    for (int task = 0; task < 2; ++task) {
        game().numberAsked = 3;  // as if three had been drawn
        colourCircles(3);
        tapOk();
        ASSERT_TRUE(waitForCard());
    }
    // 7 less 3 less 3 leaves 1, and the next task must not ask for more than that.
    EXPECT_EQ(game().circlesToColorRemaining, 1);
    EXPECT_EQ(game().numberAsked, 1);
    EXPECT_EQ(cardNumber(), 1);
}

// OK is blocked while a pencil flies. If the circle vanishes first, the pencil must still be
// counted as landed, or OK would stay blocked for good.
TEST_F(WormGame, ACircleThatGoesAwayUnderItsPencilDoesNotLockOk) {
    startGame();
    Sequence* circle = emptyCircles().front();
    tapOn(circle->gameObject());
    t.world.destroy(circle->gameObject());
    t.step();
    ASSERT_TRUE(t.stepUntil([&] { return game().canOkButtonBeClicked; }, 120));
    EXPECT_EQ(game().pencilsInFlight(), 0);
}
