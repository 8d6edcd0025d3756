/*
 * Runs a round of spoken sums as a loop: ask draws an exercise and opens the keys, OK leads
 * through onKey to checkAnswer, and a routine waits before nextOrEnd asks again or ends the game.
 * checkAnswer closes both canAnswer and typer->canType for that wait, and they open again with the
 * next try or exercise. After a pause the answer routines look at gameIsDead, as the game can end
 * meanwhile.
 */
#include "games/NumberGame/NumberGame.h"

#include <string>

#include "engine/Core/Transform.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Tween/Tweens.h"
#include "framework/Common/ObjectExtensions.h"
#include "framework/Events/MouseEventSystem.h"
#include "framework/Sound/AudibleSound.h"
#include "framework/Sound/SoundManager.h"

REGISTER_COMPONENT(NumberGame);

using engine::Console;
using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;
using OskUtils::MathUtil::MathKeyType;
using OskUtils::MathUtil::MathOperation;
using OskUtils::MathUtil::SimpleCalc;
using OskUtils::Sound::SoundClip;
using OskUtils::Sound::SoundManager;

namespace {

constexpr double RIGHT_PAUSE_SECONDS = 1.6;
constexpr double WRONG_PAUSE_SECONDS = 0.9;
// The last allowed wrong answer holds the exercise for 0.9 + 2.2 = 3.1 seconds, as this wait
// follows the wrong-answer pause.
constexpr double SHOWN_RESULT_SECONDS = 2.2;
constexpr double WORD_GAP_SECONDS = 0.05;
constexpr double SHAKE_SECONDS = 0.4;

}  // namespace

// Whatever is not a subtraction reads as a sum; exerciseWords makes the same choice, so text and
// voice agree.
std::string NumberGame::exerciseTextOf(const SimpleCalc& calc) {
    const char* sign = calc.operation() == MathOperation::SUBTRACTION ? " \u2212 " : " + ";
    return std::to_string(calc.FirstTerm()) + sign + std::to_string(calc.SecondTerm()) + " =";
}

// Nothing is wired up or asked unless checkScene passes, since the later steps use its fields
// unchecked.
void NumberGame::start() {
    StarsMainGameScript<int>::start();
    hideHearts();
    playable = checkScene();
    if (!playable) return;
    registerVoices();
    generator->Configure();
    listen();
    ask();
}

bool NumberGame::checkScene() const {
    auto fail = [&](const std::string& field, const std::string& why) {
        Console::logError(gameObject().path() + ": game field '" + field + "' " + why + "; no exercise is asked", this);
        return false;
    };
    if (!generator) return fail("generator", "is not set");
    if (!keyboard) return fail("keyboard", "is not set");
    if (!keyboard->EqualKey) return fail("keyboard", "has no OK key (its 'EqualKey')");
    if (!typer) return fail("typer", "is not set");
    if (!exerciseText) return fail("exerciseText", "is not set");
    if (!answer) return fail("answer", "is not set");
    if (!listenButton) return fail("listenButton", "is not set");
    // A missing voice leaves the exercise on screen: the game plays on, that word is silent.
    if (int(numberClips.size()) != SPOKEN_NUMBERS)
        Console::logError(gameObject().path() + ": game field 'numberClips' holds " + std::to_string(numberClips.size()) +
                              " clips, the numbers 0 to 10 need " + std::to_string(SPOKEN_NUMBERS) + "; the missing ones are silent",
                          this);
    return true;
}

// The stars tell how it went; hearts would only frighten a child who is still learning.
void NumberGame::hideHearts() {
    if (lifeHUD) lifeHUD->gameObject().setActive(false);
}

void NumberGame::registerVoices() {
    auto add = [&](const std::shared_ptr<engine::AudioClip>& clip) {
        return clip ? sManager->addSound(clip, SoundManager::VOICE) : nullptr;
    };
    numberVoices.clear();
    // A missing clip still takes its place as null, so numberVoices[n] stays the word for n.
    for (const auto& clip : numberClips) numberVoices.push_back(add(clip));
    plusVoice = add(plusClip);
    minusVoice = add(minusClip);
    questionVoice = add(questionClip);
}

void NumberGame::listen() {
    keyboard->MathKeyPressed.add(*this, [this](MathKeyType type, int, engine::GameObject*) { onKey(type); });
    OskUtils::Common::GetOrAddComponent<MouseEventSystem>(*listenButton)
        .MouseEvent.add(*this, [this](engine::GameObject*, MouseEventType type) {
            if (type == MouseEventType::CLICK && current && !gameIsDead) sayExercise();
        });
}

void NumberGame::ask() {
    current = generator->GenerateCalc(true);
    if (!current) {
        // The generator has said why; the exercises asked so far give the stars.
        die();
        return;
    }
    RegisterQuestion();
    ++asked;
    wrongTries = 0;
    exerciseText->text = exerciseTextOf(*current);
    Console::log("Exercise " + std::to_string(asked) + ": " + current->ToString());
    typer->Clear();
    typer->canType = true;
    canAnswer = true;
    sayExercise();
}

// With toAsk at 5 the fifth exercise brings asked to 5, and the call after it ends the game.
void NumberGame::nextOrEnd() {
    if (gameIsDead) return;
    if (asked >= toAsk) die();
    else ask();
}

void NumberGame::onKey(MathKeyType type) {
    // This class turns canAnswer on only while current holds an exercise, which lets checkAnswer
    // use current without a test.
    if (type == MathKeyType::EQUAL && canAnswer && !gameIsDead) checkAnswer();
}

void NumberGame::checkAnswer() {
    // OK with nothing typed is a slip of the finger, not an answer.
    if (typer->currentTypingIndex == 0) return;
    const int value = typer->Value();
    const bool good = value == current->getResult();
    RegisterAnswer(value, good);
    canAnswer = false;
    typer->canType = false;
    if (good) rightAnswer();
    else wrongAnswer();
}

void NumberGame::rightAnswer() {
    Console::log("Right answer: " + current->ToString());
    goodAnswer(*answer);
    startRoutine(afterRight());
}

void NumberGame::wrongAnswer() {
    ++wrongTries;
    Console::log("Wrong answer " + std::to_string(typer->Value()) + " for " + current->ToString());
    play(badFXSoundclip);
    shakeAnswer();
    // With triesPerExercise at 2, the first wrong answer gives 1 >= 2, which is false, and another
    // try; the second gives 2 >= 2 and the result is shown.
    startRoutine(afterWrong(wrongTries >= triesPerExercise));
}

void NumberGame::shakeAnswer() {
    // A shake still under way is left to finish, so two never turn the answer at once. At 0.4
    // seconds it fits within the 0.9 second pause.
    if (shake.isActive()) return;
    shake = engine::Tweens::shakeRotation(answer->transform(), SHAKE_SECONDS, {0, 0, 12}, 14, 0, true).setTarget(*answer);
}

engine::Routine NumberGame::afterRight() {
    co_await engine::waitForSeconds(RIGHT_PAUSE_SECONDS);
    nextOrEnd();
}

engine::Routine NumberGame::afterWrong(bool showRight) {
    co_await engine::waitForSeconds(WRONG_PAUSE_SECONDS);
    // The game may have ended during the pause; the keys must then stay shut.
    if (gameIsDead) co_return;
    if (!showRight) {
        typer->Clear();
        typer->canType = true;
        canAnswer = true;
        sayExercise();
        co_return;
    }
    showResult();
    co_await engine::waitForSeconds(SHOWN_RESULT_SECONDS);
    nextOrEnd();
}

// The right result typed in for the child and said, so that the exercise ends with it.
void NumberGame::showResult() {
    typer->Clear();
    // Typing opens for these digits alone and closes after them; canAnswer stays false, so OK does
    // nothing meanwhile. A result of 10 goes in as 1, then 0.
    typer->canType = true;
    for (char digit : std::to_string(current->getResult())) typer->onKey(MathKeyType::NUMBER, digit - '0');
    typer->canType = false;
    Console::log("Shown result: " + current->ToString());
    const int result = current->getResult();
    // With eleven voices a result of 12 is shown but not said.
    if (result >= 0 && result < int(numberVoices.size())) say({numberVoices[size_t(result)]});
}

// For 7 − 2 the list is seven, minus, two, question. A number outside the voices gives null, which
// speak skips.
std::vector<std::shared_ptr<SoundClip>> NumberGame::exerciseWords() const {
    auto number = [&](int n) { return n >= 0 && n < int(numberVoices.size()) ? numberVoices[size_t(n)] : nullptr; };
    const bool minus = current->operation() == MathOperation::SUBTRACTION;
    return {number(current->FirstTerm()), minus ? minusVoice : plusVoice, number(current->SecondTerm()), questionVoice};
}

void NumberGame::sayExercise() {
    if (current) say(exerciseWords());
}

// A new sentence never talks over the last one.
void NumberGame::say(std::vector<std::shared_ptr<SoundClip>> words) {
    stopVoice();
    voice = startRoutine(speak(std::move(words)));
}

// Both halves are needed: the routine would start the next word, and ending it does not silence
// the word already playing.
void NumberGame::stopVoice() {
    if (voice.isRunning()) stopRoutine(voice);
    if (sManager)
        for (const auto& sound : sManager->getAudibleSoundsByLayer(SoundManager::VOICE)) sound->Stop();
}

// The list is taken by value so that it lives in the coroutine for as long as the words last; a
// reference to the caller's list would dangle after the first wait.
engine::Routine NumberGame::speak(std::vector<std::shared_ptr<SoundClip>> words) {
    for (const auto& word : words) {
        if (!word) continue;
        play(word);
        co_await engine::waitForSeconds(word->Length() + WORD_GAP_SECONDS);
    }
}
