#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Scene/Fields.h"
#include "framework/GameUtil/NumberRange.h"
#include "framework/GameUtil/Randomizer.h"
#include "framework/MathUtil/MathOperation.h"
#include "framework/MathUtil/SimpleCalc.h"

namespace engine {
// A list that a scene may leave out altogether (null or no key) or give empty.
template <>
struct Codec<std::optional<std::vector<bool>>> {
    static void read(const Json& j, std::optional<std::vector<bool>>& v, ReadContext& c) {
        if (codec::isNull(j)) return v.reset();
        v.emplace();
        Codec<std::vector<bool>>::read(j, *v, c);
    }
    static void write(const std::optional<std::vector<bool>>& v, Json& out, WriteContext& c) {
        if (v) Codec<std::vector<bool>>::write(*v, out, c);
        else codec::setNull(out);
    }
};
}  // namespace engine

namespace OskUtils::MathUtil {

// Draws arithmetic exercises that satisfy a configuration: the operations allowed, the
// ranges of both terms and of the result, and the carry/borrow ("trecere") rules.
// Configure checks the configuration once; GenerateCalc then draws.
class SimpleCalcGenerator : public engine::Component {
public:
    static constexpr int MAX_GEN_ITTERATIONS = 1000;

    bool useAddition = true;
    bool useSubstraction = false;
    bool useMultiplication = false;
    bool useDivision = false;
    bool canHaveTrecere = true;
    bool mustHaveTrecere = false;
    bool specialTrecereCheck = false;
    // One entry per digit of the result's maximum, most significant first.
    std::optional<std::vector<bool>> specialTrecereCheckParams;
    bool multiplicationCanInvertTerms = true;
    GameUtil::NumberRange firstTermRange;
    GameUtil::NumberRange secondTermRange;
    GameUtil::NumberRange resultRange;

    // Texts of the remembered exercises; it only grows.
    std::vector<std::string> generated;
    std::optional<GameUtil::Randomizer> firstTermRandom;
    std::optional<GameUtil::Randomizer> secondTermRandom;
    std::optional<GameUtil::Randomizer> opRandom;
    bool configured = false;
    std::vector<MathOperation> operations;

    static void reflect(engine::Fields<SimpleCalcGenerator>& f) {
        f.field("useAddition", &SimpleCalcGenerator::useAddition)
            .field("useSubstraction", &SimpleCalcGenerator::useSubstraction)
            .field("useMultiplication", &SimpleCalcGenerator::useMultiplication)
            .field("useDivision", &SimpleCalcGenerator::useDivision)
            .field("canHaveTrecere", &SimpleCalcGenerator::canHaveTrecere)
            .field("mustHaveTrecere", &SimpleCalcGenerator::mustHaveTrecere)
            .field("specialTrecereCheck", &SimpleCalcGenerator::specialTrecereCheck)
            .field("specialTrecereCheckParams", &SimpleCalcGenerator::specialTrecereCheckParams)
            .field("multiplicationCanInvertTerms", &SimpleCalcGenerator::multiplicationCanInvertTerms)
            .field("firstTermRange", &SimpleCalcGenerator::firstTermRange)
            .field("secondTermRange", &SimpleCalcGenerator::secondTermRange)
            .field("resultRange", &SimpleCalcGenerator::resultRange);
    }

    // Checks the configuration; a fault is one error line and leaves `configured` false.
    void Configure();
    // An exercise that fits the configuration, or none (with an error line). With
    // `remember` an exercise already given (or its swapped twin for + and *) is not given again.
    std::optional<SimpleCalc> GenerateCalc(bool remember);

    // `count` different numbers near `original` (at most `count` away), within the range
    // and never `original` itself. Throws ArgumentException for impossible requests.
    static std::vector<int> GenerateCloseNumbers(int original, const GameUtil::NumberRange& range, int count);
    static std::vector<int> GenerateCloseNumbers(int original, int min, int max, int count);

private:
    bool checkTrecereRules();
    bool checkPatternLength();
    int drawTerm(const GameUtil::NumberRange& range, std::optional<GameUtil::Randomizer>& random);
    // Accepted, rejected, or the whole generation ends.
    enum class Verdict { Accept, Reject, Stop };
    Verdict judge(const std::optional<SimpleCalc>& calc, bool remember) const;
    Verdict judgeTrecere(const SimpleCalc& calc) const;
    bool isRemembered(const std::string& text) const;
};

}  // namespace OskUtils::MathUtil
