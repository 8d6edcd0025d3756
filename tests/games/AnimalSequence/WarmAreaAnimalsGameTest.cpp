// The warm-area animal sequence in its real scene, behind the real loading screen, played
// by a bot that taps the answer cards where the child sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/Transform.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/Video/VideoPlayer.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/FullscreenPlayer.h"
#include "games/AnimalSequence/WarmAreaAnimalsGame.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

using engine::LogType;
using Shape = WarmArea_ClickableShape;
using OskUtils::Interface::Navigation::Navigator;
using OskUtils::Interface::Video::FullscreenPlayer;

namespace {

// Each test gets its own world with the scene freshly opened. The helpers read the game's state
// directly, but answers go in as taps on the screen, except where a test has to get past a card
// that takes no taps yet.
class AnimalSequence : public ::testing::Test {
protected:
    AnimalSequence() {
        // As after the application's start-up: the video scene plays the film it is handed.
        FullscreenPlayer::isDebug = false;
        GameTest::openScene(t, "cap2game3");
        // One step only: the first question is not asked yet, which the test with six kinds relies
        // on to exchange the bag in time.
        t.step();
    }
    ~AnimalSequence() override { FullscreenPlayer::isDebug = wasDebug; }

    // Looked up anew on each call because a restart opens the scene again with another game
    // object. It must not be called while the video scene is active, since there is no game to
    // dereference then.
    WarmAreaAnimalsGame& game() { return *t.world.findObjectOfType<WarmAreaAnimalsGame>(); }
    int hearts() { return game().lifeHUD->currentLifes(); }
    // Counts lines that equal the text exactly, over the whole life of the world. A restart does
    // not set the count back, so a test over several games expects growing totals.
    int logged(const std::string& line) {
        int n = 0;
        for (const std::string& text : t.console.texts(LogType::Log)) n += text == line;
        return n;
    }
    std::string scene() const { return t.world.activeScene().name(); }

    // Every card is up and takes taps (or the game is over).
    bool cardsReady() {
        // A finished game also counts as ready, otherwise a loop that plays to the end would wait
        // for cards that never take taps again. Callers that go on tapping have to look at
        // gameIsDead themselves.
        return t.stepUntil(
            [&] {
                if (game().gameIsDead) return true;
                for (auto& card : game()._answerShapes)
                    if (!card->_canClick) return false;
                return true;
            },
            600);
    }
    // The failure recorded here does not stop the test, so the first card is returned to keep the
    // reference valid.
    Shape& rightCard() {
        for (auto& card : game()._answerShapes)
            if (card->GetCurrentAnimalIndex() == game().hiddenKind()) return *card;
        ADD_FAILURE() << "no card shows the hidden animal";
        return *game()._answerShapes[0];
    }
    // Right and wrong are judged by the kind hidden at the moment of the call, so the list holds
    // for the current question only.
    std::vector<Shape*> wrongCards() {
        std::vector<Shape*> out;
        for (auto& card : game()._answerShapes)
            if (card->GetCurrentAnimalIndex() != game().hiddenKind()) out.push_back(card.get());
        return out;
    }
    // Reads what is drawn, the grey amount of the plate's material, where isGrey() gives the
    // card's own answer. A card without a renderer or a material counts as not grey.
    static bool plateIsGrey(const Shape& card) {
        auto* plate = card.getComponent<engine::SpriteRenderer>();
        return plate && plate->sharedMaterial() && plate->sharedMaterial()->grayAmount() > 0;
    }
    void tap(const Shape& card) { GameTest::tapWorldPoint(t, card.transform().position()); }

    // The row alternates two kinds, hides its last animal behind the question mark, and the
    // cards offer three different kinds, the hidden one among them.
    void expectAWellFormedQuestion() {
        // Call this only after cardsReady(), since the check of the height expects every card to
        // have finished its slide.
        WarmAreaAnimalsGame& g = game();
        const auto& row = g._spawnedAnimals;
        // Fatal, because the first two animals are read by index right after it.
        ASSERT_TRUE(row.size() == 4 || row.size() == 5) << row.size();
        const int a = int(row[0]->CurrentChildIndex()), b = int(row[1]->CurrentChildIndex());
        EXPECT_NE(a, b);
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(int(row[i]->CurrentChildIndex()), i % 2 == 0 ? a : b) << "animal " << i;
            EXPECT_EQ(row[i]->gameObject().activeSelf(), i + 1 < row.size()) << "only the last one hides";
        }
        // Even places show a and odd places b. In a row of four the last index is 3, so b is
        // hidden; in a row of five it is 4, so a is hidden.
        EXPECT_EQ(g.hiddenKind(), row.size() == 4 ? b : a) << "the hidden animal continues the alternation";
        EXPECT_TRUE(g._questionMark->activeSelf());
        EXPECT_EQ(g._questionMark->transform().position(), row.back()->transform().position());
        std::set<int> offered;
        // The set drops duplicates, so it is as large as the number of cards only if every card
        // shows another kind.
        for (auto& card : g._answerShapes) offered.insert(card->GetCurrentAnimalIndex());
        EXPECT_EQ(offered.size(), g._answerShapes.size()) << "no kind twice among the cards";
        EXPECT_TRUE(offered.count(g.hiddenKind()));
        for (auto& card : g._answerShapes) {
            EXPECT_FALSE(card->isGrey());
            EXPECT_FLOAT_EQ(card->transform().position().y, WarmAreaAnimalsGame::CARD_SHOWN_Y);
        }
    }

    // The outro for the result plays in the video scene; its restart opens this game again.
    void expectOutroAndRestart(const std::string& movie) {
        // The scene's name alone is not enough: the navigator must have finished loading too, or
        // the tap below could come too early.
        ASSERT_TRUE(t.stepUntil([&] { return scene() == "VideoPlayer" && !Navigator::getInstance().isLoading(); }, 900))
            << scene();
        auto* player = t.world.findObjectOfType<FullscreenPlayer>();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->config);
        EXPECT_EQ(player->config->targetMovie, movie);
        EXPECT_EQ(player->config->prevScene, "cap2game3");
        ASSERT_TRUE(player->video);
        EXPECT_EQ(player->video->path(), movie) << "the film that is opened";
        ASSERT_TRUE(player->restartButton);
        ASSERT_TRUE(player->restartButton->gameObject().activeInHierarchy());
        auto* button = player->restartButton->gameObject().getComponent<engine::RectTransform>();
        ASSERT_NE(button, nullptr);
        engine::Rect r = button->screenRect();
        // The middle of the button's rectangle on screen is tapped, so the restart goes through
        // the same input as a player's finger.
        t.tap({r.x + r.width / 2, r.y + r.height / 2});
        ASSERT_TRUE(t.stepUntil([&] { return scene() == "cap2game3" && !Navigator::getInstance().isLoading(); }, 900));
        // Fatal, because game() dereferences the result of the same search on the next line.
        ASSERT_NE(t.world.findObjectOfType<WarmAreaAnimalsGame>(), nullptr);
        EXPECT_FALSE(game().gameIsDead);
        EXPECT_EQ(hearts(), 5);
        ASSERT_TRUE(cardsReady());
        EXPECT_EQ(game().questionsAsked(), 1) << "a fresh game";
    }

    // The order of these members matters. The old flag is read before the constructor's body
    // overwrites it, and the process set-up is built before the world and destroyed after it.
    const bool wasDebug = FullscreenPlayer::isDebug;
    GameTest::Process prepared;
    TestWorld t;
};

}  // namespace

TEST_F(AnimalSequence, ABotContinuesEveryRowToTheGoodEndAndRestartPlaysTheGameAgain) {
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    ASSERT_EQ(game().kindCount(), 8);
    for (int question = 1; question <= 4; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        ASSERT_TRUE(cardsReady());
        EXPECT_EQ(game().questionsAsked(), question);
        expectAWellFormedQuestion();
        Shape& right = rightCard();
        // Kept before the tap, to show afterwards that the card vanished without moving sideways.
        const engine::Vector3 home = right.transform().position();
        tap(right);
        EXPECT_FALSE(right._canClick);
        // Long enough for the answer to play out, yet short enough that the next question has not
        // replaced the row and the hidden kind which the checks below read.
        t.stepSeconds(0.55);
        EXPECT_EQ(logged("GOOD!"), question);
        EXPECT_FALSE(right.gameObject().activeSelf()) << "the card gives its place to the row's animal";
        EXPECT_EQ(right.transform().position().x, home.x);
        EXPECT_TRUE(game()._spawnedAnimals.back()->gameObject().activeSelf()) << "the row is complete";
        for (Shape* other : wrongCards()) EXPECT_FLOAT_EQ(other->transform().position().y, WarmAreaAnimalsGame::CARD_HIDDEN_Y);
        EXPECT_FALSE(t.world.findObjectsOfType<engine::ParticleSystem>().empty()) << "stars at the question mark";
    }
    EXPECT_EQ(logged("GAME OVER!"), 1) << "eight kinds make four questions";
    EXPECT_EQ(logged("BAD!"), 0);
    EXPECT_EQ(hearts(), 5);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    for (const std::string& line : t.console.texts(LogType::Warning)) ADD_FAILURE() << line;
    expectOutroAndRestart("c2o3g.mp4");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(AnimalSequence, ABotThatTapsWrongCardsLosesEveryHeartAndRestartPlaysTheGameAgain) {
    // With two wrong cards a question, five hearts last two full questions and one more tap: 5 to
    // 3, 3 to 1, then 0. The last heart logs the bad end in place of "BAD!", hence four of those
    // lines and one of the other.
    while (!game().gameIsDead) {
        ASSERT_TRUE(cardsReady());
        for (Shape* wrong : wrongCards())
            if (!game().gameIsDead) tap(*wrong);
        if (!game().gameIsDead) tap(rightCard());
    }
    EXPECT_EQ(hearts(), 0);
    EXPECT_EQ(logged("BAD!"), 4);
    EXPECT_EQ(logged("END GAME BAD!"), 1);
    EXPECT_EQ(logged("GAME OVER!"), 0);
    for (auto& card : game()._answerShapes) EXPECT_FALSE(card->_canClick) << "an ended game takes no taps";
    expectOutroAndRestart("c2o3b.mp4");
}

TEST_F(AnimalSequence, EveryRowAlternatesTwoKindsAndTheCardsOfferWhatComesNext) {
    std::set<size_t> lengths;
    for (int play = 0; play < 5; ++play) {
        SCOPED_TRACE("game " + std::to_string(play + 1));
        // From the second game on, the outro of the game before has to be passed first; the last
        // game's outro is not played through.
        if (play) expectOutroAndRestart("c2o3g.mp4");
        std::set<int> kindsInRows;
        for (int question = 1; question <= 4; ++question) {
            ASSERT_TRUE(cardsReady());
            expectAWellFormedQuestion();
            lengths.insert(game()._spawnedAnimals.size());
            for (auto& animal : game()._spawnedAnimals) kindsInRows.insert(int(animal->CurrentChildIndex()));
            tap(rightCard());
            t.stepSeconds(0.55);
        }
        // Four rows of two kinds give eight different ones only if no kind comes back within a
        // game.
        EXPECT_EQ(kindsInRows.size(), 8u) << "every question brings two new kinds";
        EXPECT_EQ(logged("GAME OVER!"), play + 1);
        // A fatal failure inside a helper leaves only that helper, so the test has to stop itself
        // here.
        if (HasFatalFailure()) return;
    }
    // Both lengths must turn up somewhere in the twenty rows of the five games.
    EXPECT_EQ(lengths, (std::set<size_t>{4, 5})) << "rows of four and of five";
}

TEST_F(AnimalSequence, AWrongCardCostsAHeartTurnsGreyTiltsAndTakesNoSecondTap) {
    ASSERT_TRUE(cardsReady());
    Shape& wrong = *wrongCards()[0];
    tap(wrong);
    EXPECT_EQ(hearts(), 4);
    EXPECT_EQ(logged("BAD!"), 1);
    EXPECT_TRUE(wrong.isGrey());
    EXPECT_TRUE(plateIsGrey(wrong));
    EXPECT_FALSE(wrong._canClick);
    t.stepSeconds(0.3);
    // Brings the angle into the range from 0 to 360 whichever way it is reported: -10 becomes 350,
    // and 370 becomes 10. The card may tilt to either side, so both results are accepted.
    const float tilt = std::fmod(wrong.transform().localEulerAngles().z + 360, 360.0f);
    EXPECT_TRUE(std::abs(tilt - 10) < 1e-3 || std::abs(tilt - 350) < 1e-3) << tilt;
    EXPECT_FLOAT_EQ(wrong.transform().localScale().x, 1);

    tap(wrong);
    EXPECT_EQ(hearts(), 4) << "a grey card costs nothing more";
    EXPECT_EQ(logged("BAD!"), 1);
    EXPECT_TRUE(rightCard()._canClick) << "the other cards still take taps";

    tap(rightCard());
    ASSERT_TRUE(t.stepUntil([&] { return game().questionsAsked() == 2; }, 600));
    ASSERT_TRUE(cardsReady());
    for (auto& card : game()._answerShapes) {
        EXPECT_FALSE(card->isGrey()) << "the next question resets every card";
        EXPECT_FALSE(plateIsGrey(*card));
        EXPECT_FLOAT_EQ(card->transform().localEulerAngles().z, 0);
        EXPECT_TRUE(card->_canClick);
    }
    EXPECT_EQ(hearts(), 4);
}

TEST_F(AnimalSequence, ACardTakesNoTapBeforeItHasArrived) {
    // On screen, still sliding up.
    auto sliding = [](const Shape& card) {
        // The height limit leaves out cards still below the screen, where a tap would miss and
        // prove nothing.
        return card.gameObject().activeSelf() && !card._canClick && card.transform().position().y > -4.5f;
    };
    ASSERT_TRUE(t.stepUntil([&] {
        for (auto& card : game()._answerShapes)
            if (sliding(*card)) return true;
        return false;
    }));
    for (auto& card : game()._answerShapes)
        if (sliding(*card)) tap(*card);
    // The sum is zero only if neither a right nor a wrong answer was counted.
    EXPECT_EQ(logged("GOOD!") + logged("BAD!"), 0);
    EXPECT_EQ(hearts(), 5);
}

TEST_F(AnimalSequence, ARightAnswerBeforeEveryCardHasArrivedSendsTheOthersAwayForGood) {
    ASSERT_TRUE(t.stepUntil([&] {
        for (auto& card : game()._answerShapes)
            if (card->_canClick) return true;
        return false;
    }));
    Shape& right = rightCard();
    // Called directly because the right card may itself still be sliding, and a tap on it would
    // then be ignored.
    game().ShapeClicked(right.GetCurrentAnimalIndex(), right);
    // Gives a slide still under way the time to bring a card back up, should the answer not have
    // ended it.
    t.stepSeconds(1);
    for (Shape* other : wrongCards()) {
        EXPECT_FLOAT_EQ(other->transform().position().y, WarmAreaAnimalsGame::CARD_HIDDEN_Y);
        EXPECT_FALSE(other->_canClick);
    }
    EXPECT_EQ(logged("GOOD!"), 1);
}

TEST_F(AnimalSequence, WithSixKindsTheGameHasExactlyThreeQuestions) {
    // The bag the rows draw from, before the first row takes its two kinds.
    ASSERT_EQ(game().questionsAsked(), 0);
    // Kinds 0 to 5 make six, and each row takes two, so the third question empties the bag.
    game()._warmAnimalRandom.emplace(0, 5, false);
    for (int question = 1; question <= 3; ++question) {
        ASSERT_TRUE(cardsReady());
        EXPECT_EQ(game().questionsAsked(), question);
        // Checked before the tap, so an end that comes one question early is noticed.
        EXPECT_EQ(logged("GAME OVER!"), 0);
        tap(rightCard());
        t.stepSeconds(0.55);
    }
    EXPECT_EQ(logged("GOOD!"), 3);
    EXPECT_EQ(logged("GAME OVER!"), 1);
    EXPECT_TRUE(game().gameIsDead);
}

TEST_F(AnimalSequence, AGameWithoutItsPlacesSaysWhichFieldIsShortAndAsksNothing) {
    // The clips and the animal prefab are named, so that the missing places are what the game
    // stumbles over.
    t.loadSceneText(R"({"objects": [{"name": "Broken", "components": [{"type": "WarmAreaAnimalsGame", "fields": {
        "goodFXClip": "Sounds/good", "badFXClip": "Sounds/bad", "_animalSequencePrefab": "WarmAreaAnimal"}}]}]})",
                    "broken.json");
    t.step();
    EXPECT_EQ(t.console.count(LogType::Error, "Broken: field '_spawnPositions' holds 0 places, the row needs 5; no question can be asked"), 1);
    auto& broken = *t.find("Broken")->getComponent<WarmAreaAnimalsGame>();
    // Time enough for a question to appear if the game went on in spite of the error.
    t.stepSeconds(2);
    EXPECT_TRUE(broken._spawnedAnimals.empty());
    EXPECT_EQ(broken.questionsAsked(), 0);
}
