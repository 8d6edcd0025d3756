// The playful penguin in its real scene, entered through the real loading screen and played
// by taps at the igloos' and listen buttons' screen positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Scene/Prefab.h"
#include "engine/UI/RectTransform.h"
#include "framework/Games/LifeHUD.h"
#include "framework/Interface/Loading/LoadingScreen.h"
#include "framework/Interface/Navigation/Navigator.h"
#include "framework/Interface/Video/FullscreenPlayer.h"
#include "framework/Sound/AudibleSound.h"
#include "framework/Sound/SoundClip.h"
#include "games/PlayfulPenguin/ItemPairs.h"
#include "games/PlayfulPenguin/ThePlayfulPinguin.h"
#include "tests/games/GameScene.h"
#include "tests/support/TestWorld.h"

using Element = ThePlayfulPinguin::Element;
using engine::LogType;
using OskUtils::Interface::LoadingScreen;
using OskUtils::Interface::Navigation::Navigator;
using OskUtils::Interface::Video::FullscreenPlayer;

namespace {

constexpr const char* SCENE = "cap1game3";

// Element 0 is the penguin and the igloos start at 1, which is why the searches below skip 0; the
// listen buttons use the same indices. Tests wait for open taps, act at screen positions, then
// compare hearts, console lines and materials.
class PlayfulPenguinGame : public ::testing::Test {
protected:
    // As the application opens a game: from another scene, under the real loading screen.
    void SetUp() override {
        // A static flag that outlives the test, so TearDown sets it to true again; gtest runs
        // TearDown even when an ASSERT in SetUp fails.
        FullscreenPlayer::isDebug = false;
        t.loadSceneText(R"({"objects": []})", "before.json");
        // The prefab has to be in place before LoadLevel starts the change of scene that shows it.
        navigator().setLoadingScreenPrefab<LoadingScreen>(engine::Prefab::load("LoadingScreen"));
        ASSERT_TRUE(navigator().LoadLevel(SCENE));
        ASSERT_TRUE(waitForScene(SCENE));
    }
    void TearDown() override { FullscreenPlayer::isDebug = true; }

    static Navigator& navigator() { return Navigator::getInstance(); }
    std::string scene() const { return t.world.activeScene().name(); }
    ThePlayfulPinguin& game() { return *t.world.findObjectOfType<ThePlayfulPinguin>(); }
    // The checked at() turns a bad index into an exception: the -1 of a failed partner search
    // becomes a huge size_t and throws instead of reading outside the list.
    Element& igloo(int i) { return *game()._pinguinIgloo.at(size_t(i)); }
    int penguinItem() { return ThePlayfulPinguin::itemOf(*game().penguin()); }
    int hearts() { return t.world.findObjectOfType<OskUtils::Interface::LifeHUD>()->currentLifes(); }

    // A dead game also ends the wait, so that a lost or won game does not run into the step limit.
    // Where the game must still be alive, check gameIsDead separately.
    bool waitForTaps() { return t.stepUntil([&] { return game()._canClick || game().gameIsDead; }, 600); }
    // The change of scene has ended, in the scene named.
    bool waitForScene(const std::string& name) {
        // The name alone is not enough, as the navigator may still be loading when the new scene
        // is already active.
        return t.stepUntil([&] { return scene() == name && !navigator().isLoading(); }, 1200);
    }

    void tap(const Element& element) { GameTest::tapWorldPoint(t, element.transform().position()); }
    void tapListen(int element) { GameTest::tapWorldPoint(t, game()._listenButtons.at(size_t(element))->transform().position()); }

    // Returns the first igloo that the game accepts as partner, or -1 when there is none.
    int partnerIgloo() {
        for (int i = 1; i < ThePlayfulPinguin::ELEMENTS; ++i)
            if (game().isPartner(igloo(i))) return i;
        return -1;
    }
    std::vector<int> wrongIgloos() {
        std::vector<int> out;
        for (int i = 1; i < ThePlayfulPinguin::ELEMENTS; ++i)
            if (!game().isPartner(igloo(i))) out.push_back(i);
        return out;
    }

    // What the "VOICE" layer plays now, by the clips' names.
    std::vector<std::string> voicesPlaying() {
        std::vector<std::string> names;
        // The layer may still list a sound that no longer plays, so isPlaying() decides what
        // counts.
        for (auto& sound : game().sManager->getAudibleSoundsByLayer(OskUtils::Sound::SoundManager::VOICE))
            if (sound->isPlaying()) names.push_back(sound->Sound()->Clip()->name());
        return names;
    }
    // Console lines that are exactly `text`.
    int lines(const std::string& text) const { return int(std::ranges::count(t.console.texts(LogType::Log), text)); }

    std::string voiceOf(int item) { return game()._audioClips.at(size_t(item))->name(); }

    bool drawnWith(const Element& element, const std::shared_ptr<engine::Material>& material) {
        auto renderers = element.gameObject().getComponentsInChildren<engine::Renderer>(true);
        // all_of is true for an empty range, so without the check for renderers an element that
        // draws nothing would pass for either material.
        return !renderers.empty() &&
               std::ranges::all_of(renderers, [&](engine::Renderer* r) { return r->sharedMaterial() == material; });
    }

    // The outro named for the result plays in the video scene, and its restart opens the game again.
    void expectOutroThenRestart(const std::string& film) {
        ASSERT_TRUE(waitForScene("VideoPlayer"));
        auto* player = t.world.findObjectOfType<FullscreenPlayer>();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->config);
        EXPECT_EQ(player->config->targetMovie, film);
        EXPECT_EQ(player->config->prevScene, SCENE);
        ASSERT_TRUE(player->video);
        // The configuration names the film, but the video object must have opened it too, so its
        // path is checked as well.
        EXPECT_NE(player->video->path().find(film), std::string::npos) << player->video->path();
        ASSERT_TRUE(player->restartButton && player->restartButton->gameObject().activeInHierarchy());
        // The restart button is a UI element, so its centre comes from its screen rectangle and
        // not from a world position through the camera.
        engine::Rect r = player->restartButton->gameObject().getComponent<engine::RectTransform>()->screenRect();
        t.tap({r.x + r.width / 2, r.y + r.height / 2});
        ASSERT_TRUE(waitForScene(SCENE));
        ASSERT_TRUE(waitForTaps());
        // waitForTaps also accepts a dead game, so this check is what proves that the restart gave
        // a playable one. Question 1 and five hearts then show that nothing carried over.
        EXPECT_FALSE(game().gameIsDead);
        EXPECT_EQ(game().asked, 1);
        EXPECT_EQ(hearts(), 5);
    }

    GameTest::Process process;
    TestWorld t;
};

}  // namespace

TEST_F(PlayfulPenguinGame, ABotPairsEveryItemOfThePenguinAndWins) {
    ASSERT_EQ(scene(), SCENE);
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    const int items = game().itemCount();
    // The pairs cover eight items, and the loop below asks one question for each.
    ASSERT_EQ(items, 8);
    std::set<int> asked;
    for (int question = 1; question <= items; ++question) {
        SCOPED_TRACE("question " + std::to_string(question));
        ASSERT_TRUE(waitForTaps());
        ASSERT_FALSE(game().gameIsDead);
        EXPECT_EQ(game().asked, question);
        EXPECT_TRUE(asked.insert(penguinItem()).second) << "each item of the penguin is asked once";
        // Starts the voice on purpose: the later check that the praise silences it would prove
        // nothing if no voice were playing.
        tapListen(0);
        EXPECT_EQ(voicesPlaying(), std::vector<std::string>{voiceOf(penguinItem())});
        int partner = partnerIgloo();
        ASSERT_GT(partner, 0);
        tap(igloo(partner));
        // The console keeps its lines for the whole game, so the count of "Good" equals the number
        // of questions solved so far.
        EXPECT_EQ(lines("Good"), question);
        EXPECT_FALSE(game()._canClick) << "no taps while the igloos go";
        EXPECT_TRUE(voicesPlaying().empty()) << "the praise stops the voice";
    }
    ASSERT_TRUE(t.stepUntil([&] { return game().gameIsDead; }, 600));
    EXPECT_EQ(int(asked.size()), items);
    EXPECT_EQ(lines("GAME OVER!"), 1);
    EXPECT_EQ(lines("Bad!"), 0);
    EXPECT_EQ(hearts(), 5);
    EXPECT_EQ(navigator().sceneToLoad(), "VideoPlayer");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    // Must come last, because the restart replaces the finished game whose state is checked above.
    expectOutroThenRestart("c1o3g.mp4");
}

TEST_F(PlayfulPenguinGame, ABotThatTapsWrongIgloosLosesEveryHeart) {
    int heartsLeft = 5;
    while (heartsLeft > 0) {
        ASSERT_TRUE(waitForTaps());
        // Two of the three igloos are wrong, so the hearts go 5, 4, 3 in the first question, 3, 2,
        // 1 in the second, and reach 0 at the first wrong tap of the third.
        for (int wrong : wrongIgloos()) {
            tap(igloo(wrong));
            --heartsLeft;
            EXPECT_EQ(hearts(), heartsLeft);
            // The last heart ends the game, so the checks for a greyed igloo apply only while
            // hearts remain.
            if (heartsLeft == 0) break;
            EXPECT_TRUE(game().isBad(igloo(wrong)));
            EXPECT_TRUE(drawnWith(igloo(wrong), game()._grayScaleMaterial)) << "a wrong igloo turns grey";
        }
        // The partner opens the next question, which brings new wrong igloos; the grey ones of
        // this question cost nothing more.
        if (heartsLeft > 0) tap(igloo(partnerIgloo()));
    }
    EXPECT_TRUE(game().gameIsDead);
    EXPECT_FALSE(game()._canClick);
    // Five wrong taps were made, but the fifth logs the end of the game in place of "Bad!".
    EXPECT_EQ(lines("Bad!"), 4) << "the last wrong igloo ends the game instead";
    EXPECT_EQ(lines("END GAME BAD!"), 1);
    EXPECT_EQ(lines("GAME OVER!"), 0);
    EXPECT_EQ(navigator().sceneToLoad(), "VideoPlayer");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    expectOutroThenRestart("c1o3b.mp4");
}

TEST_F(PlayfulPenguinGame, TheThreeIgloosAlwaysHoldThreeDifferentItemsOneOfThemThePartner) {
    const int items = game().itemCount();
    for (int item = 0; item < items; ++item) {
        std::set<int> offered;
        // Draws are random, so many are gathered per item: the rules must hold in each draw, while
        // the full range of offers shows only over the sum of them.
        for (int draw = 0; draw < 200; ++draw) {
            std::array<int, 3> answers = game().drawAnswers(item);
            std::set<int> distinct(answers.begin(), answers.end());
            ASSERT_EQ(distinct.size(), 3u) << "item " << item;
            ASSERT_EQ(std::ranges::count(answers, ItemPairs::partnerOf(item)), 1) << "item " << item;
            ASSERT_EQ(distinct.count(item), 0u) << "the penguin's own item is not offered";
            for (int a : answers) ASSERT_TRUE(a >= 0 && a < items);
            offered.insert(answers.begin(), answers.end());
        }
        // The exclusion ties the penguin's own item to the offers, not the offers to one another:
        // for item 1 the partner 0 is in each draw, and 4 must still turn up among the others.
        auto apart = ItemPairs::keptApartFrom(item);
        if (apart) {
            EXPECT_EQ(offered.count(*apart), 0u) << "items 0 and 4 are never offered together (item " << item << ")";
        }
        // Of eight items, the penguin's own and its partner drop out. Item 1 leaves 6 others and
        // so 7 different offers; item 0 also loses 4, which leaves 5 others and 6 offers.
        int others = items - 2 - (apart ? 1 : 0);
        EXPECT_EQ(int(offered.size()), 1 + others) << "every other item comes in time (item " << item << ")";
    }
}

TEST_F(PlayfulPenguinGame, TheShownIgloosFollowTheRulesInEveryQuestion) {
    // Positions and scales are compared with their resting values, so the slide has to be over
    // first.
    ASSERT_TRUE(waitForTaps());
    std::set<int> shown;
    for (int i = 1; i <= 3; ++i) shown.insert(ThePlayfulPinguin::itemOf(igloo(i)));
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.count(ItemPairs::partnerOf(penguinItem())), 1u);
    for (int i = 0; i < ThePlayfulPinguin::ELEMENTS; ++i) {
        EXPECT_TRUE(drawnWith(igloo(i), game()._defaultMaterial)) << "element " << i;
        EXPECT_FLOAT_EQ(igloo(i).transform().position().y, i == 0 ? ThePlayfulPinguin::PENGUIN_Y : ThePlayfulPinguin::IGLOO_Y);
        EXPECT_FLOAT_EQ(game()._listenButtons[size_t(i)]->transform().localScale().x, ThePlayfulPinguin::LISTEN_SCALE);
    }
}

TEST_F(PlayfulPenguinGame, TappingAGreyIglooAgainCostsNothing) {
    ASSERT_TRUE(waitForTaps());
    Element& wrong = igloo(wrongIgloos().at(0));
    tap(wrong);
    EXPECT_EQ(hearts(), 4);
    EXPECT_EQ(lines("Bad!"), 1);
    // Repeated taps check that the igloo is remembered as bad: without that, these two would bring
    // the hearts from 4 down to 2.
    tap(wrong);
    tap(wrong);
    EXPECT_EQ(hearts(), 4);
    EXPECT_EQ(lines("Bad!"), 1);
    EXPECT_TRUE(game()._canClick) << "the other igloos still take taps";
    // Gives the wiggle time to finish, so that scale and angle are read at rest.
    t.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(wrong.transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(wrong.transform().localEulerAngles().z, 0) << "the wiggle ends where it began";
}

TEST_F(PlayfulPenguinGame, AWrongIglooIsGreyOnlyUntilTheNextQuestion) {
    ASSERT_TRUE(waitForTaps());
    // Keeps the index and not the item, since the same element is used again with a new item in
    // the next question.
    int wrong = wrongIgloos().at(0);
    tap(igloo(wrong));
    ASSERT_TRUE(drawnWith(igloo(wrong), game()._grayScaleMaterial));
    tap(igloo(partnerIgloo()));
    // Stops as soon as the count moves on, before taps open, so the grey must be gone by the time
    // the new question starts.
    ASSERT_TRUE(t.stepUntil([&] { return game().asked == 2; }, 600));
    EXPECT_TRUE(game()._badIgloos.empty());
    EXPECT_TRUE(drawnWith(igloo(wrong), game()._defaultMaterial));
    ASSERT_TRUE(waitForTaps());
    tap(igloo(wrongIgloos().at(0)));
    // One heart went in each question: 5 - 1 - 1 = 3.
    EXPECT_EQ(hearts(), 3) << "in a new question every igloo counts again";
}

TEST_F(PlayfulPenguinGame, EachListenButtonSaysTheItemOfItsElementOnTheVoiceLayer) {
    ASSERT_TRUE(waitForTaps());
    for (int i = 0; i < ThePlayfulPinguin::ELEMENTS; ++i) {
        tapListen(i);
        // The list must hold exactly one name, so a voice left over from the button before would
        // fail the comparison.
        EXPECT_EQ(voicesPlaying(), std::vector<std::string>{voiceOf(ThePlayfulPinguin::itemOf(igloo(i)))})
            << "element " << i << "; a new name stops the one before";
    }
    EXPECT_EQ(hearts(), 5) << "listening costs nothing";
    EXPECT_EQ(lines("Good") + lines("Bad!"), 0);
}

TEST_F(PlayfulPenguinGame, NothingTakesTapsWhileTheIgloosSlideIn) {
    ASSERT_TRUE(waitForTaps());
    tap(igloo(partnerIgloo()));
    ASSERT_TRUE(t.stepUntil([&] { return game().asked == 2; }, 600));
    // Moves 20 steps into the new question; the ASSERT that follows makes sure that taps are still
    // closed, or the taps below would test nothing.
    t.step(20);
    ASSERT_FALSE(game()._canClick);
    for (int wrong : wrongIgloos()) tap(igloo(wrong));
    tapListen(0);
    EXPECT_EQ(hearts(), 5);
    EXPECT_TRUE(voicesPlaying().empty());
    ASSERT_TRUE(waitForTaps());
    // The one "Good" is from the first question, so the early taps were dropped and not kept until
    // taps opened.
    EXPECT_EQ(lines("Good"), 1);
}

TEST_F(PlayfulPenguinGame, TheMouseOverAnIglooEnlargesItAndLeavingShrinksItBack) {
    ASSERT_TRUE(waitForTaps());
    // Projects the element's centre through the main camera and drops the depth, as the mouse
    // needs a two-dimensional screen point.
    auto screenOf = [&](const Element& e) {
        engine::Vector3 at = engine::Camera::main()->worldToScreenPoint(e.transform().position());
        return engine::Vector2{at.x, at.y};
    };
    Element& first = igloo(1);
    Element& second = igloo(2);
    t.mouseMove(screenOf(first));
    t.stepSeconds(0.5);
    EXPECT_NEAR(first.transform().localScale().x, ThePlayfulPinguin::HOVER_SCALE, 1e-4);
    // One move both leaves the first igloo and enters the second, so the shrinking and the growing
    // are checked together.
    t.mouseMove(screenOf(second));
    t.stepSeconds(0.5);
    EXPECT_NEAR(first.transform().localScale().x, 1, 1e-4);
    EXPECT_NEAR(second.transform().localScale().x, ThePlayfulPinguin::HOVER_SCALE, 1e-4);
    // A grey igloo stays at its size under the mouse.
    Element& wrong = igloo(wrongIgloos().at(0));
    // The wrong igloo may be the one already enlarged under the mouse, in which case it also has
    // to come back to size 1 after the tap.
    tap(wrong);
    t.mouseMove(screenOf(wrong));
    t.stepSeconds(0.5);
    EXPECT_NEAR(wrong.transform().localScale().x, 1, 1e-4);
}
