#pragma once
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Platform/Console.h"
#include "framework/Games/MainGameScript.h"

namespace OskUtils::Interface {

// A chapter game that remembers the distinct wrong answers it was given, so that the
// same wrong answer is not punished twice. AnswerType needs ==.
template <class AnswerType>
class GenericMainGameScript : public MainGameScript {
public:
    // None until the first RegisterBadAnswer or ResetBadAnswers.
    std::optional<std::vector<AnswerType>> badAnswers;

    static void reflect(engine::Fields<GenericMainGameScript>& f) { f.template base<MainGameScript>(); }

    // True for a wrong answer not given before (it is kept), false for a repeated one.
    bool RegisterBadAnswer(const AnswerType& answer) {
        if (!badAnswers) badAnswers.emplace();
        if (!IsUniqueBadAnswer(answer)) return false;
        badAnswers->push_back(answer);
        return true;
    }

    bool IsUniqueBadAnswer(const AnswerType& answer) const {
        if (!badAnswers) {
            engine::Console::logWarning("Call RegisterBadAnswer or ResetBadAnswers first!", this);
            return false;
        }
        return std::find(badAnswers->begin(), badAnswers->end(), answer) == badAnswers->end();
    }

    void ResetBadAnswers() { badAnswers.emplace(); }
};

}  // namespace OskUtils::Interface
