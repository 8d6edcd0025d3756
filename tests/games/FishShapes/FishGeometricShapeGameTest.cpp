// The fish shapes scene played headless by a bot that taps the fish where they are on
// screen: to the good end, to the bad end, and through the rules of a question.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/UI/RectTransform.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/FullscreenPlayer.h"
#include "tests/games/FishShapes/FishShapesScene.h"

using engine::LogType;
using OskUtils::Interface::Navigation::Navigator;
using OskUtils::Interface::Video::FullscreenPlayer;

namespace {

// Adds the way out of the game and back to the shared scene fixture. The base constructor has
// already opened the scene when isDebug is switched off here, so the switch matters for the video
// scene that follows a result.
class FishShapes : public FishShapesScene {
protected:
    // As the application starts: the video scene plays the film it is handed.
    FishShapes() { FullscreenPlayer::isDebug = false; }
    // isDebug is static and outlives the test, so the old value goes back for whatever runs next
    // in the process.
    ~FishShapes() override { FullscreenPlayer::isDebug = wasDebug; }
    // Initialised before the constructor body runs, so it holds the value from before the switch
    // to false.
    const bool wasDebug = FullscreenPlayer::isDebug;

    std::string scene() { return t.world.activeScene().name(); }
    // The name alone is not enough: the scene can be active while the navigator is still loading,
    // and a tap would then come too early.
    bool reached(const std::string& name) {
        return t.stepUntilWithin([&] { return scene() == name && !Navigator::getInstance().isLoading(); }, 30);
    }

    // The outro of the result plays in the video scene; its restart opens the game again.
    void expectOutroThenRestart(const std::string& movie) {
        // The assertions in this helper end only the helper; the calling tests have nothing left
        // to do after it.
        ASSERT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
        ASSERT_TRUE(reached("VideoPlayer"));
        FullscreenPlayer* player = t.world.findObjectOfType<FullscreenPlayer>();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->config);
        EXPECT_EQ(player->config->targetMovie, movie);
        EXPECT_EQ(player->config->prevScene, "cap3game2");
        ASSERT_TRUE(player->restartButton && player->restartButton->gameObject().activeInHierarchy());
        engine::Rect r = player->restartButton->getComponent<engine::RectTransform>()->screenRect();
        // The log still holds the names from the game just played, so the new game is measured
        // against this count.
        const int asked = logged("shape: ");
        bool spokenUnderCover = false;
        t.tap({r.x + r.width / 2, r.y + r.height / 2});
        ASSERT_TRUE(t.stepUntilWithin([&] {
            // Runs at every poll and latches: one name logged during loading keeps the flag set,
            // even though loading is over when the wait ends.
            spokenUnderCover = spokenUnderCover || (Navigator::getInstance().isLoading() && logged("shape: ") > asked);
            return scene() == "cap3game2" && !Navigator::getInstance().isLoading();
        }, 30));
        ASSERT_NE(t.world.findObjectOfType<FishGeometricShapeGame>(), nullptr);
        EXPECT_FALSE(game().gameIsDead);
        EXPECT_EQ(hearts(), 5);
        EXPECT_TRUE(waitForQuestion()) << "the new game asks its first shape";
        EXPECT_EQ(logged("shape: "), asked + 1);
        EXPECT_FALSE(spokenUnderCover) << "the first name waits until the loading screen has gone";
    }
};

}  // namespace

TEST_F(FishShapes, ABotTapsTheFishOfEverySpokenShapeWinsAndPlaysAgain) {
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    const int shapes = int(game().shapeNames.size());
    std::set<int> asked;
    int rightTaps = 0;
    for (int question = 0; question < shapes; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        // The question is already asked when the round begins: the first by opening the scene, the
        // later ones by the wait at the end of the round before.
        ASSERT_EQ(logged("shape: "), question + 1);
        // The shape is spoken on the voice layer the moment it is asked.
        EXPECT_EQ(voicesPlaying(game().askedVoice()), 1);
        EXPECT_EQ(game().askedVoice()->Clip(), game()._clips[size_t(game().currentShapeIndex)]);
        EXPECT_TRUE(asked.insert(game().currentShapeIndex).second) << "a shape is asked once";
        ASSERT_TRUE(waitForQuestion());
        // Collected before the first tap, because a tapped right fish stops being tappable and
        // would drop out of a list made later.
        std::vector<Fish*> right = tappable(true);
        ASSERT_EQ(int(right.size()), game().currentGoodShapeAmmount);
        for (Fish* f : right) tap(*f);
        rightTaps += int(right.size());
        // The log is never reset, so the taps add up over the questions: 2 right fish and then 3
        // must give 5.
        EXPECT_EQ(logged("Good click!"), rightTaps);
        // After the last shape no further name is logged; there gameIsDead ends the wait, as it is
        // set by a win too.
        ASSERT_TRUE(t.stepUntil([&] { return logged("shape: ") > question + 1 || game().gameIsDead; }, 600));
    }
    EXPECT_EQ(int(asked.size()), shapes) << "as many questions as shapes";
    EXPECT_EQ(game().shapesLeft(), 0);
    EXPECT_EQ(logged("END GAME GOOD!"), 1);
    EXPECT_EQ(logged("Bad click!"), 0);
    EXPECT_EQ(hearts(), 5);
    EXPECT_TRUE(game().gameIsDead);
    // Each message becomes its own failure, so the report shows the text and not just a count.
    for (auto& line : t.console.texts(LogType::Warning)) ADD_FAILURE() << line;
    for (auto& line : t.console.texts(LogType::Error)) ADD_FAILURE() << line;
    expectOutroThenRestart("c3o2g.mp4");
}

TEST_F(FishShapes, ABotThatTapsWrongFishLosesEveryHeartAndMayPlayAgain) {
    // heartsLeft is the count expected after this round's wrong tap, from 4 down to 0.
    for (int heartsLeft = 4; heartsLeft >= 0; --heartsLeft) {
        ASSERT_TRUE(waitForQuestion());
        std::vector<Fish*> wrong;
        // Wrong fish that were already tapped are left out, since tapping them again costs no
        // heart.
        for (Fish* f : tappable(false))
            if (std::ranges::none_of(game().alreadyClicked, [&](auto& c) { return c.get() == f; })) wrong.push_back(f);
        if (wrong.empty()) {
            // Every wrong fish was tapped: a right one lets them cost again.
            tap(*tappable(true).at(0));
            // questionReady() needs every listed fish to take taps, so it stays false until the
            // tapped right fish has left the list.
            ASSERT_TRUE(t.stepUntil([&] { return questionReady(); }, 600)) << "the right fish has swum away";
            // Cancels the loop's decrement, as this round cost no heart: 3 becomes 4 here and 3
            // again for the next round.
            ++heartsLeft;
            continue;
        }
        tap(*wrong[0]);
        EXPECT_EQ(hearts(), heartsLeft);
    }
    EXPECT_EQ(logged("Bad click!"), 5);
    EXPECT_EQ(logged("END GAME BAD!"), 1);
    EXPECT_EQ(logged("END GAME GOOD!"), 0);
    EXPECT_TRUE(game().gameIsDead);
    expectOutroThenRestart("c3o2b.mp4");
}

TEST_F(FishShapes, TheFirstFishCarryTheSpokenShapeAndTheOthersNever) {
    std::set<int> amounts;
    for (int question = 0; question < 60; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        // The scene has asked the first question itself; the later ones are forced, with the old
        // fish cleared first.
        if (question) {
            game().clearFish();
            // Five shapes run out long before 60 questions, so the rule is refilled before DoAsk()
            // has to draw from it.
            if (game().shapesLeft() == 0) game().rndShape->randomRule->Reset();
            game().DoAsk();
        }
        ASSERT_TRUE(waitForQuestion());
        const int right = game().currentGoodShapeAmmount;
        amounts.insert(right);
        const std::vector<int>& shapes = game()._shapesIndexList;
        ASSERT_EQ(int(shapes.size()), game()._fishCount);
        for (int i = 0; i < int(shapes.size()); ++i) {
            // Checks both directions: with right = 2, fish 0 and 1 must carry the asked shape and
            // fish 2, 3 and 4 must not.
            EXPECT_EQ(shapes[size_t(i)] == game().currentShapeIndex, i < right) << "fish " << i;
            EXPECT_EQ(fish()[size_t(i)]->GetCurrentShapeIndex(), shapes[size_t(i)]) << "fish " << i << " shows its shape";
        }
        // A fresh bag of places for every question, and with five kinds for five fish
        // every kind swims in every question.
        std::set<std::pair<float, float>> places;
        std::set<uint32_t> kinds;
        for (Fish* f : fish()) {
            // Two fish in one place would collapse into a single entry and leave the set smaller
            // than _fishCount.
            places.insert({f->transform().position().x, f->transform().position().y});
            kinds.insert(f->CurrentChildIndex());
        }
        EXPECT_EQ(int(places.size()), game()._fishCount);
        EXPECT_EQ(int(kinds.size()), game()._fishCount);
    }
    // Both amounts must turn up within the 60 questions, and no other may.
    EXPECT_EQ(amounts, (std::set<int>{2, 3}));
}

TEST_F(FishShapes, TheSpokenShapeIsTheOneTheRightFishShow) {
    ASSERT_TRUE(waitForQuestion());
    const std::string name = game().shapeNames[size_t(game().currentShapeIndex)];
    EXPECT_EQ(logged("shape: " + name), 1);
    const std::string voice = game().askedVoice()->Clip()->path();
    for (Fish* f : fish()) {
        engine::GameObject* shown = f->_shapeSequence->CurrentChild();
        ASSERT_NE(shown, nullptr);
        // Compares what is drawn with what the game counts as right, so a wrong fish showing the
        // spoken shape fails too.
        EXPECT_EQ(shown->name() == name, carriesAskedShape(*f)) << voice;
    }
    // The voice lists follow the template's shapes: "Circle" is said by "cerc" and so on.
    const std::vector<std::pair<std::string, std::string>> said = {
        {"Circle", "cerc"}, {"Square", "patrat"}, {"Triangle", "triunghi"}, {"Star", "stea"}, {"Heart", "inima"}};
    // Must hold before the loop, which reads three parallel lists with one index.
    ASSERT_EQ(game().shapeNames.size(), said.size());
    for (size_t i = 0; i < said.size(); ++i) {
        EXPECT_EQ(game().shapeNames[i], said[i].first);
        EXPECT_EQ(game()._clips[i]->name(), said[i].second);
        EXPECT_EQ(game().voiceClips[i]->ParentLayer()->Name(), OskUtils::Sound::SoundManager::VOICE);
    }
}

TEST_F(FishShapes, TheListenButtonReplaysTheShapeButNotOverItself) {
    auto voice = game().askedVoice();
    // The name is already being said after the fixture's first step, so the first tap below falls
    // into running speech without waiting for the fish.
    ASSERT_EQ(voicesPlaying(voice), 1);
    engine::GameObject* listen = game().relistenButton.get();
    ASSERT_NE(listen, nullptr);
    GameTest::tapWorldPoint(t, listen->transform().position());
    EXPECT_EQ(voicesPlaying(voice), 1) << "a tap while the name is said starts no second voice";
    ASSERT_TRUE(t.stepUntilWithin([&] { return voicesPlaying(voice) == 0; }, 5));
    GameTest::tapWorldPoint(t, listen->transform().position());
    EXPECT_EQ(voicesPlaying(voice), 1) << "the name is said again";
    EXPECT_EQ(game().askedVoice(), voice);
    // The swelling is looked at halfway and the rest one full length later: for a voice of 1
    // second, at 0.5 and 1.5 seconds after the tap.
    t.stepSeconds(voice->Length() / 2);
    EXPECT_GT(listen->transform().localScale().x, 1.1f) << "the loudspeaker swells while it speaks";
    t.stepSeconds(voice->Length());
    EXPECT_FLOAT_EQ(listen->transform().localScale().x, 1) << "and is its own size again";
}

TEST_F(FishShapes, TheSameWrongFishTwiceCostsOneHeartUntilARightOneIsFound) {
    ASSERT_TRUE(waitForQuestion());
    // at(0) throws when there is no such fish, which fails the test instead of reading past an
    // empty list.
    Fish* wrong = tappable(false).at(0);
    tap(*wrong);
    tap(*wrong);
    EXPECT_EQ(hearts(), 4);
    EXPECT_EQ(logged("Bad click!"), 1);
    // A right answer makes the game forget its tapped wrong fish, so the next tap on the same one
    // takes the count from 4 to 3.
    tap(*tappable(true).at(0));
    tap(*wrong);
    EXPECT_EQ(hearts(), 3) << "after a right fish the wrong one costs again";
}

TEST_F(FishShapes, ARightFishTurnsColouredDropsItsShapeAndSwimsAway) {
    ASSERT_TRUE(waitForQuestion());
    Fish* right = tappable(true).at(0);
    // Tells later whether the fish still exists; the raw pointer cannot, and must not be used once
    // this reference is empty.
    engine::Ref<Fish> kept = *right;
    // Looked up before the tap by the fish's kind, as _fishColoredSprites has one sprite per kind
    // in the same order.
    const auto coloured = game()._fishColoredSprites[right->CurrentChildIndex()];
    const int before = game().currentGoodShapeCount;
    tap(*right);
    EXPECT_EQ(logged("Good click!"), 1);
    EXPECT_FALSE(right->_canClick);
    EXPECT_FALSE(right->_shapeSequence->gameObject().activeSelf()) << "the shape is gone";
    EXPECT_EQ(right->_fishInstance->sprite, coloured);
    tap(*right);
    EXPECT_EQ(logged("Good click!"), 1) << "a coloured fish takes no taps";
    const float target = right->swimTarget().x;
    EXPECT_EQ(std::abs(target), Fish::offScreenX);
    // A negative x scale means facing right: such a fish must aim at +offScreenX, an unflipped one
    // at -offScreenX.
    EXPECT_EQ(target > 0, right->transform().localScale().x < 0) << "it swims the way it faces";
    ASSERT_TRUE(t.stepUntil([&] { return !kept; }, 600));
    EXPECT_EQ(game().currentGoodShapeCount, before + 1);
    EXPECT_EQ(int(fish().size()), game()._fishCount - 1);
}

// Uses no fixture, because the scene's data has to be changed before it is loaded. Each case
// spoils one field of the game and expects a single error that names the field and the reason,
// with no fish made and no shape spoken.
TEST(FishShapesSceneData, AGameFieldTheQuestionsCannotStandOnIsNamedAndNoFishAppear) {
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* says;
    };
    // A braced list becomes a JSON array even with one entry, while 2 and "GoodEffect" stay plain
    // values.
    const std::vector<Case> cases = {
        {"_fishSpawnPositions", {"Places/Place1", "Places/Place2", "Places/Place3", "Places/Place4"}, "holds 4 places for 5 fish"},
        {"_clips", {"Voices/FishShapes/cerc", "Voices/FishShapes/stea"}, "holds 2 voice clips for 5 shapes"},
        {"_fishColoredSprites", {"Games/FishShapes/fish_long_coloured.svg"}, "holds 1 sprites for 5 fish kinds"},
        {"_fishCount", 2, "is 2, at least 3 are needed"},
        {"_fishPrefab", "GoodEffect", "templates/GoodEffect.json: the root has no Fish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Every case gets a fresh process setup and world, so errors and fish from one case cannot
        // be counted in the next.
        GameTest::Process prepared;
        TestWorld t;
        std::ifstream in(std::string(OSK_CONTENT_DIR) + "/scenes/cap3game2.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        for (auto& object : scene["objects"])
            if (object.value("name", "") == "Game") object["components"][0]["fields"][c.field] = c.value;
        t.loadSceneText(scene.dump());
        // Gives the game time to report, and time for fish to appear if it wrongly went on.
        t.step(30);
        std::vector<std::string> errors = t.console.texts(LogType::Error);
        // Also guards errors[0] below; a failure here ends the whole test, so the remaining cases
        // are not run.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        EXPECT_TRUE(t.world.findObjectsOfType<Fish>().empty());
        EXPECT_EQ(t.console.count(LogType::Log, "shape: "), 0);
    }
}
