// The marine animals scene played headless through the real loading screen by a bot that
// taps where the animals are on screen, on to the outro film and the restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Physics/CircleCollider2D.h"
#include "engine/Scene/Prefab.h"
#include "engine/UI/RectTransform.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Games/LifeHUD.h"
#include "framework/Interface/Loading/LoadingScreen.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/FullscreenPlayer.h"
#include "framework/Sound/AudibleSound.h"
#include "framework/Sound/SoundLayer.h"
#include "games/MarineAnimals/MarineAnimalsGame.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

using engine::LogType;
using OskUtils::Interface::Navigation::Navigator;
using OskUtils::Interface::Video::FullscreenPlayer;
using Slot = MarineAnimalsGame::Sequence;

namespace {

// Lets a child's name be compared with a clip name whatever its capitals. The lambda takes
// unsigned char because std::tolower is undefined for a negative char value.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

class MarineAnimals : public ::testing::Test {
protected:
    // Both members are already constructed when this body runs. A failed assertion inside the
    // helper returns from the helper only, but googletest then skips the test body, so no test
    // runs on a scene that never opened.
    MarineAnimals() {
        // As in the application: the video scene plays the record the game leaves, not its test film.
        FullscreenPlayer::isDebug = false;
        openThroughTheLoadingScreen("cap3game1");
    }
    // The flag is static and outlives the fixture, so it is put back for the tests that follow in
    // the same process.
    ~MarineAnimals() override { FullscreenPlayer::isDebug = true; }

    // As the home screen's button does: the navigator covers the change with the real loading screen.
    void openThroughTheLoadingScreen(const std::string& scene) {
        Navigator::getInstance().setLoadingScreenPrefab<OskUtils::Interface::LoadingScreen>(engine::Prefab::load("LoadingScreen"));
        Navigator::getInstance().LoadLevel(scene);
        // Waiting for the scene's name alone would not be enough: the tests read the asked kind
        // straight away, so the first question must have been drawn too.
        ASSERT_TRUE(t.stepUntil([&] { return sceneName() == scene && asking(); }, 300));
    }
    // The game has started and asked its first question.
    bool asking() {
        auto* g = t.world.findObjectOfType<MarineAnimalsGame>();
        // The null check matters because this is polled during scene changes, when no game object
        // may exist yet. A goodFishIndex of zero or more is taken as the sign that a question was
        // asked; zero is a valid kind.
        return g && g->goodFishIndex >= 0;
    }

    std::string sceneName() const { return t.world.activeScene().name(); }
    // Looks the game up at every call, because the restart opens the scene again and a kept
    // reference would point at the old object. It dereferences the result unchecked, so call it
    // only while the game scene is open.
    MarineAnimalsGame& game() { return *t.world.findObjectOfType<MarineAnimalsGame>(); }
    int hearts() { return t.world.findObjectOfType<OskUtils::Interface::LifeHUD>()->currentLifes(); }
    int logged(const char* line) { return t.console.count(LogType::Log, line); }

    // Taps reach the animals: the loading screen or the veil has gone and the game listens.
    bool ready() {
        // A dead game also counts as ready, so that a wait after the end returns at once and the
        // caller's next expectation fails, not the timeout. While the game lives, all of these
        // must hold together: the game takes clicks, the pointer captures events and no loading is
        // under way.
        return t.stepUntil([&] {
            auto* pointer = OskUtils::Events::MouseEventProccessor::existingInstance();
            return game().gameIsDead || (game().canClick && pointer && pointer->captureEvents() && !Navigator::getInstance().isLoading());
        }, 600);
    }

    // Splits the visible slots by whether their kind is the asked one: the comparison gives a
    // bool, which must equal the argument. A found animal is deactivated and so drops out of the
    // next call's result; callers that tap several animals go through one list taken beforehand.
    std::vector<Slot*> shown(bool named) {
        std::vector<Slot*> out;
        for (auto& slot : game().allFish)
            if (slot->gameObject().activeInHierarchy() && (MarineAnimalsGame::kindOf(*slot) == game().goodFishIndex) == named)
                out.push_back(slot.get());
        return out;
    }
    std::vector<Slot*> named() { return shown(true); }
    std::vector<Slot*> others() { return shown(false); }

    void tap(const Slot& slot) { GameTest::tapWorldPoint(t, slot.transform().position()); }
    void tapRelisten() { GameTest::tapWorldPoint(t, game().relistenButton->transform().position()); }

    // Only the VOICE layer is asked, so music or effects playing on other layers do not disturb
    // the counts made from this list.
    std::vector<std::shared_ptr<OskUtils::Sound::AudibleSound>> voices() {
        return game().sManager->getAudibleSoundsByLayer(OskUtils::Sound::SoundManager::VOICE);
    }
    // The asked kind's name is what the VOICE layer plays now, and nothing else.
    void expectSaysTheAskedName() {
        auto playing = voices();
        // The size is asserted before playing[0] is read, since an empty layer would make that
        // access invalid.
        ASSERT_EQ(playing.size(), 1u);
        EXPECT_EQ(playing[0]->Sound(), game().askedVoice());
        EXPECT_EQ(playing[0]->Sound()->ParentLayer()->Name(), "VOICE");
    }
    bool voiceEnded() {
        return t.stepUntil([&] { return voices().empty(); }, 400);
    }

    // The outro named for the result plays in the video scene; its restart opens the game again.
    void expectOutroThenRestart(const std::string& film) {
        // The scene's name changes while the loading screen may still cover it, and a tap on the
        // restart button would then be lost, so the wait asks for both.
        ASSERT_TRUE(t.stepUntil([&] { return sceneName() == "VideoPlayer" && !Navigator::getInstance().isLoading(); }, 600));
        FullscreenPlayer* player = t.world.findObjectOfType<FullscreenPlayer>();
        ASSERT_TRUE(player && player->config);
        EXPECT_EQ(player->config->targetMovie, film);
        EXPECT_EQ(player->config->prevScene, "cap3game1");
        ASSERT_TRUE(player->restartButton && player->restartButton->gameObject().activeInHierarchy());
        // The tap goes to the middle of the button's screen rectangle: one that starts at x 100
        // and is 60 wide is tapped at x 130.
        engine::Rect button = player->restartButton->getComponent<engine::RectTransform>()->screenRect();
        t.tap({button.x + button.width / 2, button.y + button.height / 2});
        ASSERT_TRUE(t.stepUntil([&] { return sceneName() == "cap3game1" && asking(); }, 600));
        // A restart must not carry anything over from the finished game: the question count is
        // back at zero and all five hearts are there, even after a game that lost them all.
        EXPECT_EQ(game().asked, 0);
        EXPECT_EQ(hearts(), 5);
        ASSERT_TRUE(ready());
        EXPECT_EQ(int(named().size()), game().goodFishCount) << "a new first question";
    }

    // Declared before the world, so it is constructed first and destroyed last. Members are built
    // in order of declaration, so moving it below would reverse that.
    GameTest::Process prepared;
    TestWorld t;
};

}  // namespace

TEST_F(MarineAnimals, ABotThatTapsEveryNamedAnimalWinsAndTheRestartPlaysTheGameAgain) {
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    std::vector<int> askedKinds;
    for (int question = 0; question < 3; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        ASSERT_TRUE(ready());
        askedKinds.push_back(game().goodFishIndex);
        // The list is copied before the first tap because named() shrinks with each animal found.
        std::vector<Slot*> found = named();
        ASSERT_EQ(int(found.size()), game().goodFishCount);
        for (Slot* slot : found) {
            tap(*slot);
            EXPECT_FALSE(slot->gameObject().activeSelf()) << "a found animal goes";
        }
        EXPECT_FALSE(game().canClick) << "the question is done";
        EXPECT_EQ(game().asked, question + 1);
    }
    EXPECT_TRUE(game().gameIsDead);
    EXPECT_EQ(logged("END GAME GOOD!"), 1);
    EXPECT_EQ(hearts(), 5);
    // The set drops duplicates, so its size is 3 only if the three kinds differ.
    EXPECT_EQ(std::set<int>(askedKinds.begin(), askedKinds.end()).size(), 3u) << "no kind asked twice";
    // Compares order as well as content, and shows that no fourth kind is drawn once the third
    // question has ended the game.
    EXPECT_EQ(game().usedGoodFishIndexes, askedKinds);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    expectOutroThenRestart("c3o1g.mp4");
}

TEST_F(MarineAnimals, ABotThatTapsOtherAnimalsLosesEveryHeartAndTheRestartPlaysTheGameAgain) {
    ASSERT_TRUE(ready());
    std::vector<Slot*> wrong = others();
    // Five different animals are needed, one per heart, because a second tap on the same wrong one
    // in a question costs nothing.
    ASSERT_GE(wrong.size(), 5u);
    for (int heartsLeft = 4; heartsLeft >= 0; --heartsLeft) {
        // Turns the countdown into an index: with 4 hearts to be left it taps wrong[0], with 0
        // left wrong[4].
        tap(*wrong[size_t(4 - heartsLeft)]);
        EXPECT_EQ(hearts(), heartsLeft);
    }
    EXPECT_EQ(logged("Bad click!"), 5);
    EXPECT_EQ(logged("END GAME BAD!"), 1);
    EXPECT_EQ(logged("Good click!"), 0);
    EXPECT_TRUE(game().gameIsDead);
    EXPECT_FALSE(game().canClick);
    for (Slot* slot : wrong) EXPECT_TRUE(slot->gameObject().activeSelf()) << "a wrong animal stays";
    expectOutroThenRestart("c3o1b.mp4");
}

TEST_F(MarineAnimals, OnlyAnAnimalOfTheSpokenKindCountsAndAWrongOneCostsOnce) {
    ASSERT_TRUE(ready());
    Slot& wrong = *others().at(0);
    tap(wrong);
    tap(wrong);
    EXPECT_EQ(hearts(), 4) << "the same wrong animal twice in a question costs one heart";
    EXPECT_EQ(logged("Bad click!"), 1);
    Slot& right = *named().at(0);
    tap(right);
    EXPECT_EQ(logged("Good click!"), 1);
    EXPECT_FALSE(right.gameObject().activeSelf());
    EXPECT_EQ(game().goodFishClicked, 1);
    // The wrong animal must stay remembered after a good click; if finding one cleared that
    // memory, this tap would bring the hearts down to 3.
    tap(wrong);
    EXPECT_EQ(hearts(), 4) << "a found animal does not forgive the wrong one";
}

TEST_F(MarineAnimals, EveryQuestionShowsTheSpokenKindInItsRegionAndTwoOtherKinds) {
    MarineAnimalsGame& g = game();
    std::set<int> counts, askedRegions;
    // Round 0 checks the question asked on opening; the other 299 call DoAsk directly, without
    // taps or frames in between, so many random draws are covered quickly.
    for (int question = 0; question < 300; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        if (question) {
            // Empties the used list before it would run out. Rounds 0 to 6 use up the seven kinds,
            // and round 7 starts again from an empty list, so DoAsk always has a kind left to
            // draw.
            if (question % 7 == 0) g.usedGoodFishIndexes.clear();
            g.DoAsk();
        }
        ASSERT_NE(g.badFishIndex1, g.goodFishIndex);
        ASSERT_NE(g.badFishIndex2, g.goodFishIndex);
        ASSERT_NE(g.badFishIndex2, g.badFishIndex1);
        // What is said is the name of the animal shown: the clip is named after the kind.
        std::vector<Slot*> found = named();
        ASSERT_EQ(int(found.size()), g.goodFishCount);
        counts.insert(g.goodFishCount);
        const auto& region = MarineAnimalsGame::isSurfaceKind(g.goodFishIndex) ? g.topFish : g.bottomFish;
        // The bool is stored as 0 or 1, which is why the final check expects the set {0, 1}: both
        // regions were asked.
        askedRegions.insert(MarineAnimalsGame::isSurfaceKind(g.goodFishIndex));
        for (Slot* slot : found) {
            ASSERT_TRUE(std::any_of(region.begin(), region.end(), [&](auto& r) { return r.get() == slot; }))
                << slot->gameObject().path() << " is not in the region of kind " << g.goodFishIndex;
            // Ties picture to sound: the name of the child shown, in lower case, must be the name
            // of the clip spoken.
            ASSERT_EQ(lower(slot->CurrentChild()->name()), g.askedVoice()->Name());
        }
        // Counts the slots of each of the two other kinds. Any third kind stops the test before it
        // could be added to the second count by the else branch.
        int first = 0, second = 0;
        for (Slot* slot : others()) {
            int kind = MarineAnimalsGame::kindOf(*slot);
            ASSERT_TRUE(kind == g.badFishIndex1 || kind == g.badFishIndex2) << kind;
            (kind == g.badFishIndex1 ? first : second) += 1;
        }
        ASSERT_EQ(int(others().size()) + g.goodFishCount, int(g.allFish.size())) << "every slot shows an animal";
        ASSERT_TRUE(first == 4 || first == 5) << first;
        ASSERT_GE(second, 2);
    }
    // Each round checks only that the number shown matches goodFishCount; this shows that over all
    // rounds the count took both values, 2 and 3, and no other.
    EXPECT_EQ(counts, (std::set<int>{2, 3}));
    EXPECT_EQ(askedRegions, (std::set<int>{0, 1}));
}

TEST_F(MarineAnimals, NoKindIsAskedTwiceUntilAllSevenWereAsked) {
    MarineAnimalsGame& g = game();
    // Six calls are enough, because opening the scene already asked the first of the seven.
    for (int question = 1; question < MarineAnimalsGame::KIND_COUNT; ++question) g.DoAsk();
    std::set<int> kinds(g.usedGoodFishIndexes.begin(), g.usedGoodFishIndexes.end());
    EXPECT_EQ(kinds.size(), 7u);
    EXPECT_EQ(t.console.count(LogType::Warning, "Every kind was asked"), 0);
    // With all seven used, the draw has to start over: it warns once, and the list then holds just
    // the newly asked kind.
    g.DoAsk();
    EXPECT_EQ(t.console.count(LogType::Warning, "Every kind was asked"), 1) << "an eighth question does not hang";
    EXPECT_EQ(g.usedGoodFishIndexes.size(), 1u);
}

TEST_F(MarineAnimals, EachQuestionSaysTheAskedNameOnTheVoiceLayer) {
    expectSaysTheAskedName();
    ASSERT_TRUE(ready());
    for (Slot* slot : named()) tap(*slot);
    // Stops at the moment the veil is fully drawn. The next question is already set up and spoken
    // beneath it, so the count of asked questions is 1 while two kinds are used.
    ASSERT_TRUE(t.stepUntil([&] { return game().FSCreen->CurrentState() == OskUtils::Visual::FadeState::VISIBLE; }, 300));
    EXPECT_EQ(game().asked, 1);
    expectSaysTheAskedName();
    EXPECT_EQ(game().usedGoodFishIndexes.size(), 2u);
}

TEST_F(MarineAnimals, TheListenAgainButtonSaysTheNameAgainButNotOverItself) {
    ASSERT_TRUE(ready());
    // The name spoken with the question must end first, or the tap on the button would be ignored.
    ASSERT_TRUE(voiceEnded());
    tapRelisten();
    expectSaysTheAskedName();
    // Holding the shared pointer keeps this sound object alive, so a new one cannot take its
    // address and pass for it in the comparison below.
    auto first = voices().at(0);
    tapRelisten();
    ASSERT_EQ(voices().size(), 1u) << "a tap while the name is said does nothing";
    EXPECT_EQ(voices()[0], first);
    EXPECT_EQ(hearts(), 5) << "the button is not an animal";
    ASSERT_TRUE(voiceEnded());
    tapRelisten();
    expectSaysTheAskedName();
}

TEST_F(MarineAnimals, TapsWaitWhileTheVeilCoversTheNextQuestion) {
    ASSERT_TRUE(ready());
    for (Slot* slot : named()) tap(*slot);
    ASSERT_TRUE(t.stepUntil([&] { return game().FSCreen->CurrentState() == OskUtils::Visual::FadeState::VISIBLE; }, 300));
    EXPECT_FALSE(game().canClick);
    // Both kinds of tap are tried at places where the next question's animals already stand, so
    // only the closed game can explain that neither counts.
    tap(*others().at(0));
    tap(*named().at(0));
    EXPECT_EQ(hearts(), 5) << "an animal under the veil costs nothing";
    EXPECT_EQ(game().goodFishClicked, 0) << "nor is one found";
    ASSERT_TRUE(ready());
    EXPECT_EQ(game().FSCreen->CurrentState(), OskUtils::Visual::FadeState::INVISIBLE);
}

TEST_F(MarineAnimals, AnimalsAndTheListenButtonAreLargeOnScreenAndClearOfEachOther) {
    struct Circle {
        std::string name;
        engine::Vector3 at;
        float radius;
    };
    std::vector<Circle> circles;
    // The lambda returns nothing so that ASSERT_NE can be used in it; a failure leaves the lambda,
    // not the test.
    auto add = [&](engine::GameObject& go) {
        auto* c = go.getComponent<engine::CircleCollider2D>();
        ASSERT_NE(c, nullptr) << go.path();
        // Turns the collider's own radius into world units through the x scale: radius 0.5 at
        // scale 2 gives 1. It takes the scale to be the same in x and y.
        circles.push_back({go.path(), go.transform().position(), c->radius * go.transform().lossyScale().x});
    };
    for (auto& slot : game().allFish) add(slot->gameObject());
    add(*game().relistenButton);
    add(*t.find("GameHUD/Close"));
    for (const Circle& c : circles) {
        // One world unit counts as 100 px here, so a radius of 0.75 is just enough: 0.75 * 2 * 100
        // = 150.
        EXPECT_GE(c.radius * 2 * 100, 150) << c.name << " is at least 150 px across";
        // The limits are half the screen in world units from a centre at the origin: 9.6 by 5.4
        // stands for 1920 by 1080 px. Adding the radius keeps the whole circle inside, not just
        // its centre.
        EXPECT_LE(std::abs(c.at.x) + c.radius, 9.6f) << c.name << " is on screen";
        EXPECT_LE(std::abs(c.at.y) + c.radius, 5.4f) << c.name << " is on screen";
    }
    // Starting j at i + 1 compares each pair once and no circle with itself.
    for (size_t i = 0; i < circles.size(); ++i)
        for (size_t j = i + 1; j < circles.size(); ++j) {
            engine::Vector3 d = circles[i].at - circles[j].at;
            EXPECT_GT(std::sqrt(d.x * d.x + d.y * d.y), circles[i].radius + circles[j].radius)
                << circles[i].name << " and " << circles[j].name << " overlap";
        }
    engine::Vector3 hearts = t.find("GameHUD/Hearts")->transform().position();
    engine::Vector3 button = game().relistenButton->transform().position();
    EXPECT_GT(button.x - 1.0f, hearts.x + 3.4f + 0.5f) << "the listen button stands clear of the hearts' corner";
}
