#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Render/TextRenderer.h"
#include "engine/Scene/Fields.h"
#include "engine/Tween/Tween.h"
#include "framework/Events/MouseEventType.h"
#include "framework/Games/StarsMainGameScript.h"
#include "framework/MathUtil/MathKeyType.h"
#include "framework/MathUtil/MathKeyboard.h"
#include "framework/MathUtil/MathNumberTyper.h"
#include "framework/MathUtil/SimpleCalc.h"
#include "framework/MathUtil/SimpleCalcGenerator.h"
#include "framework/Sound/SoundClip.h"

// Additions and subtractions shown big and spoken; the child types the result on big
// digit keys and presses OK. A right first answer counts for the stars; after a wrong one
// the child tries again, and after `triesPerExercise` wrong ones the right result is shown
// and said, and the game goes on.
class NumberGame : public OskUtils::Interface::StarsMainGameScript<int> {
public:
    engine::Ref<OskUtils::MathUtil::SimpleCalcGenerator> generator;
    engine::Ref<OskUtils::MathUtil::MathKeyboard> keyboard;
    engine::Ref<OskUtils::MathUtil::MathNumberTyper> typer;
    // "3 + 4 =", left of the typed result.
    engine::Ref<engine::TextRenderer> exerciseText;
    // The typed result's place: it shakes after a wrong answer, the stars fly from it.
    engine::Ref<engine::GameObject> answer;
    engine::Ref<engine::GameObject> listenButton;
    // The spoken numbers 0 to 10, then the operations and the question.
    std::vector<std::shared_ptr<engine::AudioClip>> numberClips;
    std::shared_ptr<engine::AudioClip> plusClip;
    std::shared_ptr<engine::AudioClip> minusClip;
    std::shared_ptr<engine::AudioClip> questionClip;
    int toAsk = 5;
    int triesPerExercise = 2;

    // The exercise on screen and how far the game is.
    std::optional<OskUtils::MathUtil::SimpleCalc> current;
    int asked = 0;
    int wrongTries = 0;
    // True while OK takes an answer.
    bool canAnswer = false;

    static constexpr int SPOKEN_NUMBERS = 11;

    static void reflect(engine::Fields<NumberGame>& f) {
        f.base<StarsMainGameScript<int>>()
            .field("generator", &NumberGame::generator)
            .field("keyboard", &NumberGame::keyboard)
            .field("typer", &NumberGame::typer)
            .field("exerciseText", &NumberGame::exerciseText)
            .field("answer", &NumberGame::answer)
            .field("listenButton", &NumberGame::listenButton)
            .field("numberClips", &NumberGame::numberClips)
            .field("plusClip", &NumberGame::plusClip)
            .field("minusClip", &NumberGame::minusClip)
            .field("questionClip", &NumberGame::questionClip)
            .field("toAsk", &NumberGame::toAsk)
            .field("triesPerExercise", &NumberGame::triesPerExercise);
    }

    void start() override;

    // What the child reads: "3 + 4 =" or "7 − 2 =".
    static std::string exerciseTextOf(const OskUtils::MathUtil::SimpleCalc& calc);
    // The exercise again, as when it appeared.
    void sayExercise();

private:
    bool checkScene() const;
    void registerVoices();
    void listen();
    void hideHearts();
    void ask();
    void nextOrEnd();
    void onKey(OskUtils::MathUtil::MathKeyType type);
    void checkAnswer();
    void rightAnswer();
    void wrongAnswer();
    void shakeAnswer();
    void showResult();
    std::vector<std::shared_ptr<OskUtils::Sound::SoundClip>> exerciseWords() const;
    void say(std::vector<std::shared_ptr<OskUtils::Sound::SoundClip>> words);
    void stopVoice();
    engine::Routine speak(std::vector<std::shared_ptr<OskUtils::Sound::SoundClip>> words);
    engine::Routine afterRight();
    engine::Routine afterWrong(bool showRight);

    bool playable = false;
    std::vector<std::shared_ptr<OskUtils::Sound::SoundClip>> numberVoices;
    std::shared_ptr<OskUtils::Sound::SoundClip> plusVoice, minusVoice, questionVoice;
    engine::RoutineHandle voice;
    engine::Tween shake;
};
