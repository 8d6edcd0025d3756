// The bird-pairing game in its real scene, played by taps at the birds' screen positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
#include "games/MatchBirds/MatchBirds.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

using Bird = MatchBirds::Bird;
using engine::LogType;
using OskUtils::Interface::Navigation::Navigator;
using OskUtils::Interface::Video::MovieConfig;
using OskUtils::Visual::FadeState;

namespace {

// Opens the real scene and runs one frame before each test. The helpers find birds by what is
// shown and by kind, not by fixed index, since each question is drawn at random; they read the
// game's current state at every call, so left() or partnerOf() may name another bird once a
// question changes.
class MatchBirdsGame : public ::testing::Test {
protected:
    MatchBirdsGame() {
        GameTest::prepareProcess();
        GameTest::openScene(t, "cap2game2");
        t.step();
    }

    MatchBirds& game() { return *t.world.findObjectOfType<MatchBirds>(); }
    int hearts() { return t.world.findObjectOfType<OskUtils::Interface::LifeHUD>()->currentLifes(); }

    void tap(const Bird& bird) {
        GameTest::tapWorldPoint(t, bird.transform().position());
    }

    // What the child sees: the shown bird of a side, and the ground birds of a kind.
    static Bird& shownOf(const std::vector<engine::Ref<Bird>>& slots) {
        // The function returns a reference, so it cannot use a fatal assertion. It records a
        // failure and hands back the first slot to let the test go on to its end.
        for (auto& slot : slots)
            if (slot->gameObject().activeInHierarchy()) return *slot;
        ADD_FAILURE() << "no slot of the side is shown";
        return *slots[0];
    }
    Bird& left() { return shownOf(game().leftUpBirds); }
    Bird& right() { return shownOf(game().rightUpBirds); }
    // Paired birds are left out, so the result shrinks as the question is played. With sameKind
    // false it gives the unpaired birds of all other kinds.
    std::vector<Bird*> groundBirds(int kind, bool sameKind) {
        std::vector<Bird*> out;
        for (auto& bird : game().downBirds)
            if ((MatchBirds::kindOf(*bird) == kind) == sameKind && !game().isPaired(*bird)) out.push_back(bird.get());
        return out;
    }
    // Call this before the pair is made: afterwards the partner is no longer listed and at(0)
    // throws.
    Bird& partnerOf(const Bird& up) { return *groundBirds(MatchBirds::kindOf(up), true).at(0); }
    // This may well be the partner of the other top bird; it only has to be wrong for this one.
    Bird& strangerTo(const Bird& up) { return *groundBirds(MatchBirds::kindOf(up), false).at(0); }

    std::vector<Bird*> allBirds() {
        std::vector<Bird*> out;
        for (auto* group : {&game().leftUpBirds, &game().rightUpBirds, &game().downBirds})
            for (auto& bird : *group) out.push_back(bird.get());
        return out;
    }
    // Each bird adds 0 or 1. Hidden slots are skipped, so a marker left on inside one does not
    // count as seen.
    int markersShown() {
        int n = 0;
        for (Bird* bird : allBirds()) n += bird->gameObject().activeInHierarchy() && MatchBirds::markerShown(*bird);
        return n;
    }

    // The end of the game also ends the wait, because canClick stays false from then on and the
    // wait would otherwise run to its limit.
    bool waitForTaps() { return t.stepUntil([&] { return game().canClick || game().gameIsDead; }, 400); }

    // Pairs a top bird with its partner and waits until the game takes taps again.
    void pair(Bird& up) {
        // Fetched before the taps, while the partner is still unpaired and can be found.
        Bird& down = partnerOf(up);
        tap(up);
        tap(down);
        ASSERT_TRUE(waitForTaps());
    }

    TestWorld t;
};

}  // namespace

TEST_F(MatchBirdsGame, ABotPairsEveryBirdAndWins) {
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    for (int question = 0; question < 3; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        Bird& l = left();
        Bird& r = right();
        // Kept in a reference because it is still needed after the landing, when partnerOf(l)
        // would no longer find it.
        Bird& lDown = partnerOf(l);
        // The hidden slot of the left side is where the partner will land. Its position is read
        // before the flight, so the later comparison does not depend on what the game does with
        // that slot.
        engine::Vector3 freeLeft = game().hiddenLeftBird->transform().position();

        tap(l);
        EXPECT_TRUE(MatchBirds::markerShown(l));
        tap(lDown);
        EXPECT_EQ(markersShown(), 0) << "a pair hides both markers";
        EXPECT_FALSE(game().canClick) << "no taps while the bird flies";
        // The order is raised to 1 only for the flight and is back at 0 after landing; left
        // raised, the bird would go on drawing over the others.
        EXPECT_EQ(lDown.children[0]->getComponent<engine::Renderer>()->sortingOrder, 1) << "the flier draws above the others";
        ASSERT_TRUE(waitForTaps());
        EXPECT_EQ(lDown.transform().position(), freeLeft) << "it lands in the free slot beside its partner";
        EXPECT_EQ(lDown.children[0]->getComponent<engine::Renderer>()->sortingOrder, 0);
        EXPECT_EQ(game().pairsFound, 1);

        // The other way round: a bird from below first, then its partner on the branch.
        tap(partnerOf(r));
        tap(r);
        // The third question has no successor: its last pair ends the game, so waiting for another
        // question would time out.
        if (question < 2) {
            // The counter goes up before the game takes taps again, so both waits are needed
            // before the next round reads the new birds.
            ASSERT_TRUE(t.stepUntil([&] { return game().asked == question + 1; }, 200));
            ASSERT_TRUE(waitForTaps());
            EXPECT_FALSE(game().gameIsDead);
        }
    }
    ASSERT_TRUE(t.stepUntil([&] { return game().gameIsDead; }, 200));
    // Two pairs in each of three questions make 6.
    EXPECT_EQ(t.console.count(LogType::Log, "Good click!"), 6);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME GOOD!"), 1);
    EXPECT_EQ(hearts(), 5);
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
    // Takes the record the game left for the video scene. It is tested for presence before its
    // fields are read, as no film may have been set.
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c2o2g.mp4");
    EXPECT_EQ(config->prevScene, "cap2game2");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(MatchBirdsGame, ABotThatPairsWronglyLosesEveryHeart) {
    // The same two birds can be used in every round: a wrong pair clears the selection, leaves
    // both birds free and, unlike a good pair, does not bring the next question closer.
    for (int heartsLeft = 4; heartsLeft >= 0; --heartsLeft) {
        tap(left());
        tap(strangerTo(left()));
        EXPECT_EQ(hearts(), heartsLeft);
    }
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 5);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME BAD!"), 1);
    EXPECT_TRUE(game().gameIsDead);
    EXPECT_FALSE(game().canClick);
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c2o2b.mp4");
    // Repeats a tap that would have put a marker on the bird during play.
    tap(left());
    EXPECT_EQ(markersShown(), 0) << "an ended game takes no taps";
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(MatchBirdsGame, EveryQuestionHasOnePartnerPerTopBirdAndNoLookalikes) {
    MatchBirds& g = game();
    for (int question = 0; question < 300; ++question) {
        // Round 0 checks the question already asked on opening; the later ones are drawn directly,
        // without the veil or any frames.
        if (question) g.DoAsk();
        int l = MatchBirds::kindOf(left());
        int r = MatchBirds::kindOf(right());
        ASSERT_NE(l, r) << "question " << question;
        // Adding the comparison counts the matches. If the left bird is of kind 2 and the ground
        // holds kinds 2, 5 and 6, partnersOfLeft is 1; a second bird of kind 2 would make it 2 and
        // leave the player two equal answers.
        int partnersOfLeft = 0, partnersOfRight = 0;
        for (auto& bird : g.downBirds) {
            partnersOfLeft += MatchBirds::kindOf(*bird) == l;
            partnersOfRight += MatchBirds::kindOf(*bird) == r;
        }
        ASSERT_EQ(partnersOfLeft, 1) << "question " << question;
        ASSERT_EQ(partnersOfRight, 1) << "question " << question;
        for (auto* side : {&g.leftUpBirds, &g.rightUpBirds})
            ASSERT_EQ((*side)[0]->gameObject().activeSelf() + (*side)[1]->gameObject().activeSelf(), 1) << "one slot shown";
    }
}

TEST_F(MatchBirdsGame, APairedBirdIgnoresTapsUntilTheNextQuestion) {
    Bird& l = left();
    Bird& lDown = partnerOf(l);
    pair(l);
    // Both halves of the pair are tried, since the one on the branch and the one from the ground
    // are selected through different fields.
    for (Bird* paired : {&l, &lDown}) {
        tap(*paired);
        EXPECT_EQ(markersShown(), 0);
        EXPECT_FALSE(game().upBirdClicked);
        EXPECT_FALSE(game().downBirdClicked);
    }
    EXPECT_EQ(hearts(), 5);
    // The second pair completes the question, which is what frees the paired birds again.
    pair(right());
    ASSERT_TRUE(t.stepUntil([&] { return game().asked == 1; }, 200));
    ASSERT_TRUE(waitForTaps());
    EXPECT_TRUE(game().cantClick.empty());
    Bird& ground = *game().downBirds[0];
    tap(ground);
    EXPECT_TRUE(MatchBirds::markerShown(ground)) << "a new question takes every bird again";
}

TEST_F(MatchBirdsGame, TheGroundBirdsStandWhereTheyStartedAtEveryQuestion) {
    pair(left());
    pair(right());
    ASSERT_TRUE(t.stepUntil([&] { return game().asked == 1; }, 200));
    ASSERT_TRUE(waitForTaps());
    // By now two ground birds have flown up to the branches. Without being put back they would
    // start the new question there, away from their original positions.
    for (size_t i = 0; i < game().downBirds.size(); ++i)
        EXPECT_EQ(game().downBirds[i]->transform().position(), game().originalBirdPositions[i]) << i;
}

TEST_F(MatchBirdsGame, AWrongPairKeepsNoSelection) {
    struct Case {
        const char* name;
        bool upFirst;
    };
    for (Case c : {Case{"branch bird first", true}, Case{"ground bird first", false}}) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, as the first one has already cost a heart: it is 5, then 4.
        int before = hearts();
        Bird& up = left();
        Bird& stranger = strangerTo(up);
        // The same two birds are tapped in both cases, only in the opposite order, so a selection
        // left behind on either side shows up.
        tap(c.upFirst ? up : stranger);
        tap(c.upFirst ? stranger : up);
        EXPECT_EQ(hearts(), before - 1);
        EXPECT_EQ(markersShown(), 0);
        EXPECT_FALSE(game().upBirdClicked);
        EXPECT_FALSE(game().downBirdClicked);
        EXPECT_TRUE(game().canClick);
        // A fresh start: the partner alone is only a selection, not a pair.
        tap(partnerOf(up));
        EXPECT_EQ(markersShown(), 1);
        EXPECT_EQ(game().pairsFound, 0);
        // This also leaves nothing selected for the second case, which would otherwise start with
        // a ground bird already picked.
        tap(partnerOf(up));
        EXPECT_EQ(markersShown(), 0) << "a second tap deselects";
    }
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 2);
}

TEST_F(MatchBirdsGame, ATapOnAnotherBirdOfTheSameGroupMovesTheSelection) {
    Bird& a = *game().downBirds[0];
    Bird& b = *game().downBirds[1];
    tap(a);
    tap(b);
    EXPECT_FALSE(MatchBirds::markerShown(a));
    EXPECT_TRUE(MatchBirds::markerShown(b));
    EXPECT_EQ(game().downBirdClicked.get(), &b);
    tap(b);
    EXPECT_EQ(markersShown(), 0);
    EXPECT_FALSE(game().downBirdClicked);

    // The left and right top birds form one group although they stand on different sides, so the
    // second tap moves the selection and is not judged as a pair.
    tap(left());
    tap(right());
    EXPECT_FALSE(MatchBirds::markerShown(left()));
    EXPECT_TRUE(MatchBirds::markerShown(right()));
    EXPECT_EQ(game().upBirdClicked.get(), &right());
    EXPECT_EQ(hearts(), 5) << "choosing within one group costs nothing";
}

TEST_F(MatchBirdsGame, TapsWaitWhileTheVeilCoversTheBirds) {
    pair(left());
    // The taps are made directly because pair() would wait until the game listens again, and by
    // then the veil would be gone.
    tap(right());
    tap(partnerOf(right()));
    ASSERT_TRUE(t.stepUntil([&] { return game().FSCreen->CurrentState() == FadeState::VISIBLE; }, 200));
    // The new question is counted while still covered, so the tap below falls on a bird that is
    // already in place.
    EXPECT_EQ(game().asked, 1);
    EXPECT_FALSE(game().canClick);
    tap(left());
    EXPECT_EQ(markersShown(), 0);
    ASSERT_TRUE(waitForTaps());
    EXPECT_EQ(game().FSCreen->CurrentState(), FadeState::INVISIBLE);
}

// Birds of two kinds only: no question can keep the other ground birds apart from both
// top birds, so the game says which field is short and stays still instead of drawing forever.
TEST_F(MatchBirdsGame, BirdsOfTooFewKindsAreReportedAndTheGameStaysStill) {
    // Builds the scene text of one bird at the given x. Its two children are the only kinds it can
    // show, and the sequence refers to them by full path, so the bird must stand under "Few".
    auto bird = [](const std::string& name, float x) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
               R"(, 0, 0], "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.5}},
                 {"type": "ObjectSequence", "fields": {"children": ["Few/)" + name + R"(/A", "Few/)" + name + R"(/B"]}}],
                 "children": [{"name": "A"}, {"name": "B"}]})";
    };
    // Six birds with the normal number of top slots, and every field the game needs filled in, so
    // that the lack of a third kind is what gets reported.
    t.loadSceneText(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4}}, {"type": "OSKCam"}]},
        {"template": "GameHUD", "name": "GameHUD"},
        {"name": "Few", "children": [)" + bird("L1", -6) + "," + bird("L2", -4) + "," + bird("R1", 4) + "," + bird("R2", 6) +
                    "," + bird("D1", -1) + "," + bird("D2", 1) + R"(]},
        {"name": "FewGame", "components": [{"type": "MatchBirds", "fields": {
            "goodFXClip": "Sounds/good", "badFXClip": "Sounds/bad", "lifeHUD": "GameHUD/Hearts",
            "leftUpBirds": ["Few/L1", "Few/L2"], "rightUpBirds": ["Few/R1", "Few/R2"], "downBirds": ["Few/D1", "Few/D2"]}}]}
    ]})", "few.json");
    t.step();
    EXPECT_EQ(t.console.count(LogType::Error, "FewGame: game field 'downBirds' needs birds of at least three kinds, has 2"), 1);
    MatchBirds& few = *t.find("FewGame")->getComponent<MatchBirds>();
    EXPECT_FALSE(few.canClick);
    // The bird has a collider and stands in view of the camera, so the tap could select it if the
    // game were listening.
    tap(*few.downBirds[0]);
    EXPECT_FALSE(few.downBirdClicked);
}
