// A small quiz on the volume's game base, in a game scene with the real HUD and effect
// templates and sounds, played by a bot to a good end, to a bad end and out by its close.
#include <gtest/gtest.h>

#include "engine/Physics/CircleCollider2D.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Games/VadIza_GameCloseButton.h"
#include "framework/Games/VadIza_MainGameScript.h"
#include "tests/framework/Games/GameFixture.h"

using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;
using OskUtils::Interface::LifeHUD;
using OskUtils::Interface::Video::MovieConfig;
using engine::LogType;

// Two answers on screen: `questions` good answers win, a bad answer costs a heart. It
// keeps no flag of its own: the base ignores the answers of an ended game.
class FakeQuizGame : public VadIza_MainGameScript {
public:
    // Scenes set both buttons under the names listed in reflect(). start() dereferences them, so
    // neither may be left out.
    engine::Ref<engine::GameObject> goodAnswerButton;
    engine::Ref<engine::GameObject> badAnswerButton;
    int questions = 3;
    // Counts good answers only. It is not a reflected field, so each newly loaded game begins at
    // 0.
    int answered = 0;

    static void reflect(engine::Fields<FakeQuizGame>& f) {
        f.base<VadIza_MainGameScript>()
            .field("goodAnswerButton", &FakeQuizGame::goodAnswerButton)
            .field("badAnswerButton", &FakeQuizGame::badAnswerButton)
            .field("questions", &FakeQuizGame::questions);
    }

    void start() override {
        // The override hides the base's start(), which therefore has to be called here.
        VadIza_MainGameScript::start();
        // Both buttons share one handler, which tells them apart by the target it receives. A
        // button without a MouseEventSystem gets one here.
        for (auto* button : {&goodAnswerButton, &badAnswerButton})
            OskUtils::Common::GetOrAddComponent<MouseEventSystem>(**button).MouseEvent.add(
                *this, [this](engine::GameObject* target, MouseEventType type) { onAnswer(*target, type); });
    }

private:
    void onAnswer(engine::GameObject& target, MouseEventType type) {
        // One tap also produces other mouse events, and without this check a single tap could
        // count as several answers.
        if (type != MouseEventType::CLICK) return;
        // Any target other than the good button is a bad answer. It leaves the count of good ones
        // as it was.
        if (&target != goodAnswerButton.get()) {
            badAnswer(target);
            return;
        }
        goodAnswer(target);
        // The count moves even when the base ignores the answer of an ended game. Because of the
        // equality, the third of 3 good answers calls goodEnd() and a fourth makes the count 4 and
        // calls nothing.
        if (++answered == questions) goodEnd();
    }
};
REGISTER_COMPONENT(FakeQuizGame);

namespace {
struct QuizGame : GameTest {
    QuizGame() { open("cap1game1"); }
    FakeQuizGame& game() { return *t.world.findObjectOfType<FakeQuizGame>(); }
    LifeHUD& lives() { return *t.world.findObjectOfType<LifeHUD>(); }
    // A lost heart stays in the list with its renderer disabled, so the enabled ones are added up
    // instead of taking the size.
    int heartsShown() {
        int n = 0;
        for (auto& h : lives().hearts) n += h->enabled();
        return n;
    }
    // The praise stars are the particle systems of the world, so an empty list means that no
    // praise is on screen.
    std::vector<engine::ParticleSystem*> effects() { return t.world.findObjectsOfType<engine::ParticleSystem>(); }
    bool playing(const std::shared_ptr<OskUtils::Sound::SoundClip>& clip) { return game().sManager->IsPlaying(clip); }
};
}  // namespace

TEST_F(QuizGame, GoodAnswersPraiseAndWin) {
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    EXPECT_EQ(heartsShown(), 5);
    tapOn("Answers/Good");
    EXPECT_EQ(t.console.count(LogType::Log, "Good click!"), 1);
    EXPECT_TRUE(playing(game().goodFXSoundclip));
    ASSERT_EQ(effects().size(), 1u);
    engine::Vector3 at = effects()[0]->transform().position();
    EXPECT_FLOAT_EQ(at.x, -3);
    EXPECT_FLOAT_EQ(at.y, -1);
    EXPECT_TRUE(t.stepUntil([&] { return effects().empty(); }, 150)) << "the stars clean up after themselves";

    tapOn("Answers/Good");
    EXPECT_FALSE(game().gameIsDead);
    tapOn("Answers/Good");
    EXPECT_EQ(t.console.count(LogType::Log, "Good click!"), 3);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME GOOD!"), 1);
    EXPECT_TRUE(game().gameIsDead);
    EXPECT_EQ(heartsShown(), 5);
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c1o1g.mp4");
    // This game base names its own scene as the previous one, where the plain MainGameScript
    // leaves the field empty.
    EXPECT_EQ(config->prevScene, "cap1game1");
    tapOn("Answers/Good");
    EXPECT_EQ(t.console.count(LogType::Log, "Good click!"), 3) << "an ended game takes no answers";
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(), "VideoPlayer");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    EXPECT_EQ(t.console.count(LogType::Warning), 0);
}

TEST_F(QuizGame, BadAnswersCostHeartsUntilTheGameIsLost) {
    // Four bad answers leave 4, 3, 2 and 1 hearts with the game still running. The fifth, after
    // the loop, takes the last heart and ends it.
    for (int heartsLeft = 4; heartsLeft >= 1; --heartsLeft) {
        tapOn("Answers/Bad");
        EXPECT_EQ(heartsShown(), heartsLeft);
        EXPECT_TRUE(playing(game().badFXSoundclip));
        EXPECT_FALSE(game().gameIsDead);
    }
    EXPECT_TRUE(lives().hearts[0]->enabled()) << "the first heart is the last to go";
    tapOn("Answers/Bad");
    EXPECT_EQ(heartsShown(), 0);
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 5);
    EXPECT_EQ(t.console.count(LogType::Log, "END GAME BAD!"), 1);
    EXPECT_TRUE(game().gameIsDead);
    EXPECT_TRUE(effects().empty()) << "no praise for wrong answers";
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c1o1b.mp4");
    tapOn("Answers/Bad");
    EXPECT_EQ(t.console.count(LogType::Log, "Bad click!"), 5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(), "VideoPlayer");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(QuizGame, MixedAnswersStillWinWhileHeartsAreLeft) {
    tapOn("Answers/Bad");
    tapOn("Answers/Good");
    tapOn("Answers/Bad");
    tapOn("Answers/Good");
    tapOn("Answers/Good");
    // Two of the five answers were bad, so 5 - 2 = 3 hearts remain. The bad ones in between do not
    // reset the count of good ones, so the third good answer still wins.
    EXPECT_EQ(heartsShown(), 3);
    auto config = MovieConfig::Consume();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c1o1g.mp4");
}

TEST_F(QuizGame, TheCloseButtonGoesHomeOnce) {
    tapOn("GameHUD/Close");
    EXPECT_TRUE(navigator().isLoading());
    // The second tap comes while the scene is already changing. The button has to swallow it
    // itself, because a second request to the navigator would show up as the warning counted
    // below.
    tapOn("GameHUD/Close");
    EXPECT_EQ(t.console.count(LogType::Warning, "already loading"), 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(scene(), "Interface");
    EXPECT_FALSE(MovieConfig::Exists());
}

TEST_F(QuizGame, TheHudSitsInTheCornersWithAFingerSizedClose) {
    engine::GameObject* close = t.find("GameHUD/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_NE(close->getComponent<VadIza_GameCloseButton>(), nullptr);
    auto* circle = close->getComponent<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    // The fixture maps one world unit to 100 pixels of a 1920 by 1080 screen, so a radius of 0.75
    // gives 0.75 * 2 * 100 = 150 pixels across, the least that passes.
    EXPECT_GE(circle->radius * 2 * 100, 150);
    engine::Vector3 at = close->transform().position();
    // By the same mapping (8.2, 4.1) is pixel (1780, 950), measured from the lower left: the upper
    // right corner.
    EXPECT_FLOAT_EQ(at.x, 8.2f);
    EXPECT_FLOAT_EQ(at.y, 4.1f);
    for (auto& heart : lives().hearts) {
        engine::Vector3 h = heart->transform().position();
        EXPECT_LT(h.x, -4) << "left half";
        EXPECT_GT(h.y, 4) << "top edge";
        EXPECT_EQ(heart->sortingLayerName, "UI");
    }
}

TEST_F(QuizGame, AWrongTapWigglesTheTappedObjectAndTheLostHeartVisiblyGoes) {
    engine::Transform& bad = t.find("Answers/Bad")->transform();
    tapOn("Answers/Bad");
    // A tenth of a second after the tap both animations are still under way, so the tilt and the
    // extra LostHeart object can be seen.
    t.stepSeconds(0.1);
    EXPECT_NE(bad.localEulerAngles().z, 0.0f) << "a short no";
    ASSERT_NE(t.find("GameHUD/Hearts/LostHeart"), nullptr) << "the heart that goes is seen going";
    // Waiting a little longer than the loss lasts gives the wiggle time to end and LostHeart time
    // to be removed.
    t.stepSeconds(LifeHUD::LOSS_SECONDS + 0.1);
    EXPECT_FLOAT_EQ(bad.localEulerAngles().z, 0.0f) << "and it stands straight again";
    EXPECT_EQ(t.find("GameHUD/Hearts/LostHeart"), nullptr);
    // LostHeart was only for show. The row itself has lost exactly one heart.
    EXPECT_EQ(heartsShown(), 4);
}

TEST_F(QuizGame, TheLosingTapsBadSoundDoesNotPlayOnIntoTheOutro) {
    for (int i = 0; i < 4; ++i) tapOn("Answers/Bad");
    // The sound of the fourth bad answer is still playing here, so the silence after the fifth
    // must come from the end of the game.
    EXPECT_TRUE(playing(game().badFXSoundclip));
    tapOn("Answers/Bad");
    EXPECT_TRUE(game().gameIsDead);
    EXPECT_FALSE(playing(game().badFXSoundclip));
}
