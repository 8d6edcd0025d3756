// The counting game in its real scene, played by taps at the cards' screen positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/SpriteRenderer.h"
#include "framework/Games/LifeHUD.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/FullscreenPlayer.h"
#include "framework/Visual/ObjectSequence.h"
#include "games/CountingAnimals/CountSameTypeAnimal.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

using engine::LogType;
using OskUtils::Interface::Navigation::Navigator;
using OskUtils::Visual::FadeState;
using OskUtils::Visual::ObjectSequence;

namespace {

// The outro screen's restart button, in screen pixels of the 1920 x 1080 picture.
constexpr engine::Vector2 RESTART_AT{760, 840};

// Holds the loaded scene and reads it mostly as a child would: how many animals are visible, where
// the cards are and whether a card is grey.
class CountingAnimalsGame : public ::testing::Test {
protected:
    CountingAnimalsGame() {
        // As the application starts: the video scene plays the film it is handed.
        OskUtils::Interface::Video::FullscreenPlayer::isDebug = false;
        GameTest::openScene(t, "cap2game1");
        // Runs the scene's first frame, so that the game is set up before a test looks at it.
        t.step();
    }
    // The flag is static, so it is set back for the tests that follow in the same process.
    ~CountingAnimalsGame() override { OskUtils::Interface::Video::FullscreenPlayer::isDebug = true; }

    CountSameTypeAnimal& game() { return *t.world.findObjectOfType<CountSameTypeAnimal>(); }
    int hearts() { return t.world.findObjectOfType<OskUtils::Interface::LifeHUD>()->currentLifes(); }
    std::string scene() const { return t.world.activeScene().name(); }

    // Cards are found by name, and the name is the number they stand for. The result is
    // dereferenced unchecked, so ask just for cards 1 to 3.
    engine::GameObject& card(int number) { return *t.find("Cards/" + std::to_string(number)); }
    engine::SpriteRenderer& face(int number) { return *card(number).getComponentInChildren<engine::SpriteRenderer>(); }
    float x(int number) { return card(number).transform().position().x; }
    // A card without a material, or with a gray amount of 0, counts as not grey.
    bool grey(int number) {
        const auto& m = face(number).sharedMaterial();
        return m && m->grayAmount() > 0;
    }

    // Where the child sees the card: the middle of its picture.
    engine::Vector3 faceCentre(int number) { return face(number).bounds().center; }
    void tap(int number) { GameTest::tapWorldPoint(t, faceCentre(number)); }

    // What the child counts: the animals on screen, and the kinds they show.
    std::vector<ObjectSequence*> animalsShown() {
        std::vector<ObjectSequence*> out;
        // Skips entries that are unset as well as animals that are switched off, so what is left
        // is what a child could count.
        for (auto& animal : game()._spawnedAnimals)
            if (animal && animal->activeInHierarchy()) out.push_back(animal->getComponent<ObjectSequence>());
        return out;
    }
    // Gives a card that is wrong for the count: 2 when the answer is 1, and 1 when the answer is 2
    // or 3.
    int wrongFor(int count) { return count == 1 ? 2 : 1; }

    bool waitForTaps() { return t.stepUntil([&] { return game()._canClick || game().gameIsDead; }, 600); }
    // Taps are taken while the cards still come in; a child taps them once they are there.
    bool cardsIn() {
        // An exact comparison, so a card still on its way or slid out by the pointer is not
        // counted as in.
        for (int n = 1; n <= 3; ++n)
            if (x(n) != CountSameTypeAnimal::CARD_SHOWN_X) return false;
        return true;
    }
    bool waitForCards() { return t.stepUntil([&] { return (game()._canClick && cardsIn()) || game().gameIsDead; }, 600); }
    // First waits for the question's index, then for its cards. Waiting for the cards alone could
    // be satisfied by the question before. The second half also ends when the game does.
    bool waitForQuestion(int asked) { return t.stepUntil([&] { return game().asked == asked; }, 600) && waitForCards(); }

    // After an end: the outro in the video scene, and restart opens this game again.
    void expectOutroThenRestart(const std::string& film) {
        // The player is looked up next, so the scene must be the right one and its loading
        // finished.
        ASSERT_TRUE(t.stepUntil([&] { return scene() == "VideoPlayer" && !Navigator::getInstance().isLoading(); }, 600));
        auto* player = t.world.findObjectOfType<OskUtils::Interface::Video::FullscreenPlayer>();
        ASSERT_NE(player, nullptr);
        // Fatal, because the config is dereferenced in the checks that follow.
        ASSERT_TRUE(player->config);
        EXPECT_EQ(player->config->targetMovie, film);
        EXPECT_EQ(player->config->prevScene, "cap2game1");
        t.tap(RESTART_AT);
        ASSERT_TRUE(t.stepUntil([&] { return scene() == "cap2game1" && !Navigator::getInstance().isLoading(); }, 600));
        CountSameTypeAnimal* again = t.world.findObjectOfType<CountSameTypeAnimal>();
        // Checked before waitForTaps(), which dereferences the game without a check of its own.
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(waitForTaps());
        EXPECT_EQ(again->asked, 0);
        EXPECT_FALSE(again->gameIsDead);
        EXPECT_EQ(hearts(), 5);
    }

    // Declared before the world so that it is built first and destroyed last.
    GameTest::Process process;
    TestWorld t;
};

}  // namespace

// Answers six questions by counting the visible animals, so the bot needs no knowledge of the
// drawn number. That number is just compared with what is seen.
TEST_F(CountingAnimalsGame, ABotThatCountsRightWinsAndRestartPlaysTheGameAgain) {
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    for (int question = 0; question < 6; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        ASSERT_TRUE(waitForQuestion(question));
        const int count = int(animalsShown().size());
        EXPECT_EQ(count, game().animalCount) << "as many animals as were drawn";
        tap(count);
        // Taps are blocked from the right answer until the next question, so a second tap cannot
        // count for the same one.
        EXPECT_FALSE(game()._canClick) << "no taps while the stars fly";
        EXPECT_EQ(t.console.count(LogType::Log, "STAGE COMPLETE!"), question + 1);
    }
    ASSERT_TRUE(t.stepUntil([&] { return game().gameIsDead; }, 600));
    // The counter rises after each finished question, so it runs from 0 to 5 while playing and
    // stands at 6 at the end.
    EXPECT_EQ(game().asked, 6);
    EXPECT_EQ(t.console.count(LogType::Log, "GAME OVER!"), 1);
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 0);
    EXPECT_EQ(hearts(), 5);
    expectOutroThenRestart("c2o1g.mp4");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

// Taps both wrong cards of a question before the right one. Hearts go from 5 to 3, then to 1, and
// the first wrong card of the third question takes the last.
TEST_F(CountingAnimalsGame, ABotThatTapsWrongCardsLosesEveryHeartAndRestartPlaysTheGameAgain) {
    int heartsLeft = 5;
    while (heartsLeft > 0) {
        ASSERT_TRUE(waitForQuestion(game().asked));
        // Read after the wait, since the number changes with the question.
        const int count = game().animalCount;
        for (int n = 1; n <= 3 && heartsLeft > 0; ++n) {
            if (n == count) continue;
            tap(n);
            EXPECT_EQ(hearts(), --heartsLeft);
        }
        // The right card leads on to the next question. With no hearts left the game is over and
        // there is nothing to lead on to.
        if (heartsLeft > 0) tap(count);
    }
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 5);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME BAD!"), 1);
    EXPECT_TRUE(game().gameIsDead);
    EXPECT_FALSE(game()._canClick);
    expectOutroThenRestart("c2o1b.mp4");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

// Answers each question correctly and keeps a tally of the counts and kinds that were shown.
TEST_F(CountingAnimalsGame, OverSixQuestionsEachCountComesTwiceAndNoAnimalKindRepeats) {
    std::map<int, int> counts;
    std::set<int> kinds;
    for (int question = 0; question < 6; ++question) {
        ASSERT_TRUE(waitForQuestion(question));
        std::vector<ObjectSequence*> shown = animalsShown();
        ASSERT_FALSE(shown.empty());
        for (ObjectSequence* animal : shown)
            EXPECT_EQ(int(animal->CurrentChildIndex()), game().animalKind) << "every animal of a question is of one kind";
        ++counts[int(shown.size())];
        // insert() reports false in second for a kind that is already in the set.
        EXPECT_TRUE(kinds.insert(game().animalKind).second) << "kind " << game().animalKind << " came again";
        tap(int(shown.size()));
    }
    // The counts come from a bag of 1, 2 and 3 that is emptied before it is filled again. Six
    // questions empty it twice, so each count comes twice.
    EXPECT_EQ(counts, (std::map<int, int>{{1, 2}, {2, 2}, {3, 2}}));
    EXPECT_EQ(t.console.count(LogType::Log, "No more numbers left, auto reseting!"), 1) << "the count bag refills once";
    // Six questions without a repeated kind need at least six kinds to draw from.
    EXPECT_GE(game().animalKinds(), 6);
}

TEST_F(CountingAnimalsGame, ThreeAnimalsStandApartAndTheSecondDrawsInFront) {
    // On to a question of three, so that every place is used.
    ASSERT_TRUE(waitForCards());
    // The bag gives 1, 2 and 3 once each before it refills, so a question of three comes among the
    // first three and the loop ends.
    while (game().animalCount != 3) {
        // Worked out before the tap, because the counter may move on afterwards.
        const int next = game().asked + 1;
        tap(game().animalCount);
        ASSERT_TRUE(waitForQuestion(next));
    }
    std::vector<ObjectSequence*> shown = animalsShown();
    ASSERT_EQ(shown.size(), 3u);
    auto picture = [&](size_t i) { return shown[i]->CurrentChild()->getComponent<engine::SpriteRenderer>(); };
    for (size_t i = 0; i < shown.size(); ++i) {
        // The second animal has a sorting layer of its own, which puts it in front of the other
        // two.
        EXPECT_EQ(picture(i)->sortingLayerName, i == 1 ? "foreground2" : "foreground1") << i;
        EXPECT_FLOAT_EQ(picture(i)->color.a, 1) << "faded in";
        // Asks for a gap of more than 2 world units between an animal's right edge and the left
        // edge of card 1.
        EXPECT_LT(picture(i)->bounds().max().x, face(1).bounds().min().x - 2) << "animal " << i << " reaches the cards";
    }
    std::vector<engine::Bounds> boxes;
    for (size_t i = 0; i < shown.size(); ++i) boxes.push_back(picture(i)->bounds());
    // The spawn order need not run from left to right. After sorting by centre, comparing
    // neighbours is enough to show that no two pictures overlap sideways.
    std::sort(boxes.begin(), boxes.end(), [](auto& a, auto& b) { return a.center.x < b.center.x; });
    for (size_t i = 1; i < boxes.size(); ++i) EXPECT_LT(boxes[i - 1].max().x, boxes[i].min().x) << "animals touch";
}

// Follows one wrong card through the rest of its question and into the next, where it must be
// usable again.
TEST_F(CountingAnimalsGame, AGreyCardCannotBeTappedAgainAndTheNextQuestionHasNoGreyCard) {
    ASSERT_TRUE(waitForCards());
    const int count = game().animalCount;
    const int wrong = wrongFor(count);
    tap(wrong);
    EXPECT_EQ(hearts(), 4);
    EXPECT_TRUE(grey(wrong));
    EXPECT_FALSE(game().listensTo(card(wrong)));
    EXPECT_TRUE(game()._canClick) << "a wrong card leaves the other cards to try";
    // The pointer was on the card for the tap, so it gets time to slide back before its place is
    // checked.
    t.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(x(wrong), CountSameTypeAnimal::CARD_SHOWN_X);

    tap(wrong);
    // Tapping the grey card leaves both the hearts and the count of bad clicks as they were.
    EXPECT_EQ(hearts(), 4) << "a grey card costs nothing more";
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 1);

    tap(count);
    // The change of question happens while the veil is fully visible, so this is the moment to see
    // the stage empty and the cards put away.
    ASSERT_TRUE(t.stepUntil([&] { return game()._fsScreen->CurrentState() == FadeState::VISIBLE; }, 300));
    EXPECT_TRUE(animalsShown().empty()) << "under the veil the animals go";
    for (int n = 1; n <= 3; ++n) EXPECT_FLOAT_EQ(x(n), CountSameTypeAnimal::CARD_HIDDEN_X) << "card " << n;
    ASSERT_TRUE(waitForQuestion(1));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(grey(n)) << "card " << n;
        // Greying a card also stopped it from listening, so both have to be reset for the new
        // question.
        EXPECT_TRUE(game().listensTo(card(n))) << "card " << n;
    }
}

TEST_F(CountingAnimalsGame, HoveringACardSlidesItOutAndLeavingItReturnsItToNine) {
    ASSERT_TRUE(waitForCards());
    // Taken before the pointer moves there, as the card slides away from this place once it is
    // hovered.
    engine::Vector3 over = faceCentre(2);
    // The pointer lives in screen pixels, so world points go through the main camera and lose
    // their depth.
    auto screenOf = [&](engine::Vector3 world) {
        engine::Vector3 s = engine::Camera::main()->worldToScreenPoint(world);
        return engine::Vector2{s.x, s.y};
    };
    t.mouseMove(screenOf(over));
    t.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(x(2), CountSameTypeAnimal::CARD_HOVER_X);
    EXPECT_FLOAT_EQ(x(1), CountSameTypeAnimal::CARD_SHOWN_X) << "only the card under the pointer comes out";
    // A world point away from the cards, so that the pointer leaves card 2 without entering
    // another.
    t.mouseMove(screenOf({-3, 4, 0}));
    t.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(x(2), CountSameTypeAnimal::CARD_SHOWN_X);
    EXPECT_EQ(hearts(), 5) << "a hover is not an answer";
}

TEST_F(CountingAnimalsGame, ACardStandsForTheNumberItIsNamed) {
    struct Case {
        const char* name;
        std::optional<int> number;
    };
    // The whole name has to be a number: "12" gives 12, while an empty name, "2b" and " 2" with
    // its leading space give none.
    for (Case c : {Case{"1", 1}, Case{"3", 3}, Case{"12", 12}, Case{"", std::nullopt}, Case{"2b", std::nullopt},
                   Case{"Card", std::nullopt}, Case{" 2", std::nullopt}}) {
        engine::GameObject& named = t.world.createObject(c.name);
        EXPECT_EQ(CountSameTypeAnimal::cardNumber(named), c.number) << "'" << c.name << "'";
    }
}

// Three spawn places allow a question of 1, 2 or 3 animals, but the scene has just the cards 1 and
// 3, so a question of two could not be answered.
TEST_F(CountingAnimalsGame, ASceneWithoutACardForEveryCountIsReportedAndStaysStill) {
    t.loadSceneText(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4}}, {"type": "OSKCam"}]},
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "P1"}, {"name": "P2"}, {"name": "P3"},
        {"name": "ShortCards", "children": [{"name": "1", "components": [{"type": "BoxCollider2D"}]},
                                            {"name": "3", "components": [{"type": "BoxCollider2D"}]}]},
        {"name": "Short", "components": [{"type": "CountSameTypeAnimal", "fields": {
            "goodFXClip": "Sounds/good", "badFXClip": "Sounds/bad", "lifeHUD": "GameHUD/Hearts",
            "_spawnPositions": ["P1", "P2", "P3"], "_answerShapes": ["ShortCards/1", "ShortCards/3"], "_animalPrefab": "CountingAnimal"}}]}
    ]})", "short.json");
    // Steps well past the first frame, so that a late start or a message repeated each frame would
    // show up in the checks below.
    t.step(30);
    auto& shortGame = *t.find("Short")->getComponent<CountSameTypeAnimal>();
    // The message names the object, the field and the missing card, and must come once in all
    // these frames.
    EXPECT_EQ(t.console.count(LogType::Error, "Short: game field '_answerShapes' has no card named \"2\"; the game stays still"), 1);
    EXPECT_FALSE(shortGame._canClick);
    EXPECT_TRUE(shortGame._spawnedAnimals.empty());
}
