// The number game in its real scene, played by taps on its keys through the real loading
// screen to the stars of the "Outro" scene.
#include "games/NumberGame/NumberGame.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Physics/Collider2D.h"
#include "engine/Render/SpriteRenderer.h"
#include "framework/Games/StarsOutro.h"
#include "framework/Interface/Home/MainInterface.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/MathUtil/Blinker.h"
#include "framework/Sound/SoundManager.h"
#include "framework/Visual/ObjectSequence.h"
#include "tests/games/GameScene.h"
#include "tests/support/MemorySettings.h"
#include "tests/support/TestWorld.h"

using engine::LogType;
using OskUtils::Interface::StarsOutro;
using OskUtils::Interface::Navigation::Navigator;
using OskUtils::MathUtil::MathOperation;

namespace {

// gtest builds a new fixture for each test, so each starts with the scene freshly opened and one
// frame stepped. The helpers act through taps on the keys and read the outcome from the game's own
// members.
class NumberGameScene : public ::testing::Test {
protected:
    NumberGameScene() {
        GameTest::openScene(t, "NumberGame");
        t.step();
    }

    // Looked up again at each call, because a change of scene replaces the game object. The result
    // is dereferenced unchecked, so call it only while a scene with a number game is active.
    NumberGame& game() { return *t.world.findObjectOfType<NumberGame>(); }
    std::string scene() const { return t.world.activeScene().name(); }
    bool settled() const { return !Navigator::getInstance().isLoading(); }

    void tapKey(const std::string& name) { GameTest::tapWorldPoint(t, t.find("Keyboard/" + name)->transform().position()); }
    // Taps the digits from left to right: 10 becomes the keys "1" and "0". The number must not be
    // negative, as the minus sign would be looked up as a key too.
    void type(int number) {
        for (char digit : std::to_string(number)) tapKey(std::string(1, digit));
    }
    void answer(int number) {
        type(number);
        tapKey("OK");
    }
    // Right or wrong, the answer is taken once the next exercise is up.
    bool waitForExercise(int asked) {
        // A dead game ends the wait as well, so true does not by itself prove that the exercise is
        // up. After a wrong first try the count stays the same, and canAnswer alone tells that the
        // next try is open.
        return t.stepUntil([&] { return (game().asked == asked && game().canAnswer) || game().gameIsDead; }, 900);
    }
    int result() { return game().current->getResult(); }
    // A neighbour of the right result that never goes below zero, so it can be typed: 7 gives 6,
    // and 0 gives 1.
    int wrong() { return result() == 0 ? 1 : result() - 1; }
    // Reads the digit from the child that the place's sequence shows: children 0 to 9 are the
    // digits, and 10 stands for an empty place.
    int shownDigit(int place) {
        auto* digit = t.find("Answer/Digit" + std::to_string(place))->getComponent<OskUtils::Visual::ObjectSequence>();
        return int(digit->CurrentChildIndex());
    }

    // The stars of the "Outro" scene once they have all come.
    int starsInTheOutro() {
        // These checks are EXPECT and not ASSERT because a fatal assertion returns without a
        // value, which gtest allows only in void functions.
        EXPECT_TRUE(t.stepUntil([&] { return scene() == "Outro" && settled(); }, 900));
        StarsOutro* outro = t.world.findObjectOfType<StarsOutro>();
        EXPECT_NE(outro, nullptr);
        // No count of stars can be -1, so the caller's comparison fails too.
        if (!outro) return -1;
        // The buttons becoming active is the sign that the stars have come; counting earlier could
        // give too few.
        EXPECT_TRUE(t.stepUntil([&] { return outro->buttons->activeInHierarchy(); }, 900));
        int shown = 0;
        for (const auto& star : outro->stars)
            if (star && star->activeInHierarchy()) ++shown;
        return shown;
    }

    // Declared before the world, so it is built first and destroyed last.
    GameTest::Process process;
    TestWorld t;
};

}  // namespace

TEST_F(NumberGameScene, ABotThatAnswersEveryExerciseRightGetsThreeStars) {
    // Keyed by the exercise's text, so the same two numbers with another sign count as a different
    // exercise.
    std::set<std::string> seen;
    for (int asked = 1; asked <= 5; ++asked) {
        SCOPED_TRACE("exercise " + std::to_string(asked));
        ASSERT_TRUE(waitForExercise(asked));
        const auto& calc = *game().current;
        EXPECT_TRUE(calc.operation() == MathOperation::ADDITION || calc.operation() == MathOperation::SUBTRACTION);
        EXPECT_GE(result(), 0);
        EXPECT_LE(result(), 10);
        std::vector<bool> carries;
        EXPECT_FALSE(calc.HasTrecere(carries)) << calc.ToString() << " has a carry";
        EXPECT_TRUE(seen.insert(calc.ToString()).second) << calc.ToString() << " came twice";
        EXPECT_EQ(t.find("Exercise")->getComponent<engine::TextRenderer>()->text, NumberGame::exerciseTextOf(calc));
        answer(result());
        // This also guards the loop: were answers still open here, the next wait could not tell a
        // finished exercise from a waiting one.
        EXPECT_FALSE(game().canAnswer) << "no answers while the stars fly";
    }
    EXPECT_EQ(t.console.count(LogType::Log, "Good click!"), 5);
    EXPECT_EQ(starsInTheOutro(), 3);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(NumberGameScene, WrongFirstAnswersCostStarsAndTwoWrongTriesShowTheResultAndGoOn) {
    // 1: wrong, then right; 2: wrong twice, the game shows the result; 3-5: right. 3 of 5 → two stars.
    ASSERT_TRUE(waitForExercise(1));
    answer(wrong());
    EXPECT_FALSE(game().canAnswer);
    // The count is still 1, so the exercise has not moved on and the second try belongs to the
    // same one.
    ASSERT_TRUE(waitForExercise(1)) << "the child tries again";
    EXPECT_EQ(shownDigit(0), 10) << "the wrong number is gone";
    answer(result());
    ASSERT_TRUE(waitForExercise(2));
    answer(wrong());
    ASSERT_TRUE(waitForExercise(2));
    answer(wrong());
    // The expected line is built from the current exercise at each step, so the wait has to catch
    // it before the next exercise takes over.
    ASSERT_TRUE(t.stepUntil([&] { return t.console.count(LogType::Log, "Shown result: " + game().current->ToString()) == 1; }, 300));
    // Compares the first digit alone: a result of 10 must show 1 in the first place, a result of 7
    // must show 7.
    EXPECT_EQ(shownDigit(0), std::to_string(result())[0] - '0') << "the right result stands in the places";
    for (int asked = 3; asked <= 5; ++asked) {
        ASSERT_TRUE(waitForExercise(asked));
        answer(result());
    }
    // Exercise 1 was solved at the second try and still does not count as good, nor does exercise
    // 2, which leaves 5 - 2 = 3.
    EXPECT_EQ(game().goodAnswerCount, 3);
    EXPECT_EQ(game().totalAskedQuestions, 5);
    EXPECT_EQ(starsInTheOutro(), 2);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(NumberGameScene, DeleteTakesBackADigitAndTheCaretBlinksUnderTheNextPlace) {
    ASSERT_TRUE(waitForExercise(1));
    auto* first = t.find("Answer/Caret0")->getComponent<OskUtils::MathUtil::Blinker>();
    auto* second = t.find("Answer/Caret1")->getComponent<OskUtils::MathUtil::Blinker>();
    EXPECT_TRUE(first->blink);
    EXPECT_FALSE(second->blink);
    tapKey("7");
    EXPECT_EQ(shownDigit(0), 7);
    EXPECT_FALSE(first->blink);
    EXPECT_TRUE(second->blink);
    tapKey("Delete");
    EXPECT_EQ(shownDigit(0), 10);
    EXPECT_TRUE(first->blink);
    tapKey("OK");
    EXPECT_TRUE(game().canAnswer) << "OK with nothing typed is no answer";
    // Neither counter can be negative, so a sum of zero means the empty OK was booked neither as
    // right nor as wrong.
    EXPECT_EQ(game().goodAnswerCount + int(game().badAnswers->size()), 0);
}

TEST_F(NumberGameScene, TheExerciseIsSpokenOnTheVoiceLayerAndTheLoudspeakerSaysItAgain) {
    ASSERT_TRUE(waitForExercise(1));
    auto sounds = OskUtils::Sound::SoundManager::getInstance();
    // Counts the layer's sounds anew at each call, so the same lambda serves before, during and
    // after the sentence.
    auto voices = [&] { return sounds->getAudibleSoundsByLayer(OskUtils::Sound::SoundManager::VOICE).size(); };
    EXPECT_GT(voices(), 0u) << "the first number is said as the exercise appears";
    // The silence after this wait matters for the last check: a voice heard later can then come
    // only from the tap.
    t.stepSeconds(5);
    EXPECT_EQ(voices(), 0u) << "the sentence has ended";
    GameTest::tapWorldPoint(t, t.find("Listen")->transform().position());
    t.step();
    EXPECT_GT(voices(), 0u);
}

TEST_F(NumberGameScene, EveryKeyAndTheLoudspeakerAreBigEnoughForAChildsFinger) {
    std::vector<std::string> names{"Listen", "Keyboard/Delete", "Keyboard/OK"};
    for (int d = 0; d <= 9; ++d) names.push_back("Keyboard/" + std::to_string(d));
    for (const std::string& name : names) {
        auto* collider = t.find(name)->getComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr) << name;
        engine::Vector3 box = collider->bounds().size();
        // Bounds are in world units and are scaled by 100 before the comparison, so a side must
        // measure at least 1.5 units.
        EXPECT_GE(box.x * 100, 150) << name;
        EXPECT_GE(box.y * 100, 150) << name;
    }
}

TEST_F(NumberGameScene, TheHomeScreensRoundButtonOpensTheGame) {
    struct IntroSeen : MemorySettings {
        bool playedIntro() const override { return true; }
    } settings;
    // Sets the static settings source and puts back one that returns null when the test leaves,
    // even through a failed ASSERT. It is declared after the settings, so it is destroyed first
    // and the source never points at a dead object.
    struct Source {
        explicit Source(IntroSeen& s) { OskUtils::Interface::MainInterface::settingsSource = [&s] { return &s; }; }
        ~Source() { OskUtils::Interface::MainInterface::settingsSource = [] { return nullptr; }; }
    } source(settings);
    // Replaces the number game that the fixture opened, so the later wait for "NumberGame" can be
    // met only by the button's tap.
    t.loadScene("Interface");
    t.stepSeconds(2);
    engine::GameObject* button = t.find("numere");
    ASSERT_NE(button, nullptr);
    engine::Vector3 box = button->getComponent<engine::Collider2D>()->bounds().size();
    EXPECT_GE(box.x * 100, 150);
    GameTest::tapWorldPoint(t, button->transform().position());
    ASSERT_TRUE(t.stepUntil([&] { return scene() == "NumberGame" && settled(); }, 900));
    EXPECT_TRUE(waitForExercise(1));
}
