#pragma once
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Platform/Console.h"
#include "framework/Games/MainGameScript.h"

namespace OskUtils::Interface {

// The end of a stars game, shared by every answer type: the percentage of good first
// answers into StarsScoreHelper, the child's progress, and the scene "Outro".
void endStarsGame(MainGameScript& game, int goodAnswerCount, int totalAskedQuestions);

// A chapter game of questions that counts the questions whose first answer was good and
// ends with a star score shown by the scene "Outro". AnswerType needs ==.
template <class AnswerType>
class StarsMainGameScript : public MainGameScript {
public:
    // Wrong answers stay wrong from one question to the next.
    bool keepBadAnswers = false;
    // None until the first RegisterQuestion.
    std::optional<std::vector<AnswerType>> badAnswers;
    int totalAskedQuestions = 0;
    int goodAnswerCount = 0;
    bool answered = false;

    static void reflect(engine::Fields<StarsMainGameScript>& f) {
        f.template base<MainGameScript>().field("keepBadAnswers", &StarsMainGameScript::keepBadAnswers);
    }

    // Once for every question put to the child.
    void RegisterQuestion() {
        if (!keepBadAnswers || !badAnswers) badAnswers.emplace();
        answered = false;
        ++totalAskedQuestions;
    }

    // True when the game should react: a good first answer, or a wrong answer not given
    // before. A good answer after a wrong one is accepted by the game but not counted.
    bool RegisterAnswer(const AnswerType& answer, bool isGood) {
        if (!badAnswers) {
            engine::Console::logError("Call RegisterQuestion first!", this);
            return false;
        }
        if (!answered) {
            answered = true;
            if (isGood) {
                ++goodAnswerCount;
                return true;
            }
        }
        if (!isGood && IsUniqueBadAnswer(answer)) {
            badAnswers->push_back(answer);
            return true;
        }
        engine::Console::logWarning("Did not register good answer, since one was already registered for this question!", this);
        return false;
    }

    bool IsUniqueBadAnswer(const AnswerType& answer) const {
        if (!badAnswers) {
            engine::Console::logWarning("Call RegisterBadAnswer or ResetBadAnswers first!", this);
            return false;
        }
        return std::find(badAnswers->begin(), badAnswers->end(), answer) == badAnswers->end();
    }

    // Ends the game once; a second call only warns.
    void die() {
        if (this->beginDeath()) endStarsGame(*this, goodAnswerCount, totalAskedQuestions);
    }

    void die(int) override {
        engine::Console::logWarning("Use die() without int param isntead!", this);
        die();
    }
};

}  // namespace OskUtils::Interface
