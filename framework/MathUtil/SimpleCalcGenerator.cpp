/*
 * Draws random exercises by trial: an attempt picks two terms and an operation, builds the
 * exercise and judges it against the result range, the carry and borrow rules and the remembered
 * texts. Configure must succeed first, because it fills the operation list and its randomizer and
 * sets the flag that GenerateCalc tests. The term randomizers are built on the first draw and kept
 * until the next successful Configure. GenerateCloseNumbers stands apart and uses none of this
 * state.
 */
#include "framework/MathUtil/SimpleCalcGenerator.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/Exceptions.h"
#include "framework/Common/RandomInt.h"
#include "framework/GameUtil/RandomizerRules/SemiRandom.h"

namespace OskUtils::MathUtil {

REGISTER_COMPONENT(SimpleCalcGenerator);

using GameUtil::NumberRange;
using GameUtil::Randomizer;
using GameUtil::RandomizerRules::SemiRandom;

namespace {
// A scene may give a range's ends either way round.
int lowEnd(const NumberRange& r) { return std::min(r.nrMin, r.nrMax); }
int highEnd(const NumberRange& r) { return std::max(r.nrMin, r.nrMax); }

Randomizer semiRandomOver(int min, int max) { return Randomizer(min, max, std::make_shared<SemiRandom>(min, max), false); }

bool coinIsHeads() { return Common::randomInt(0, 2) == 0; }

bool isAdditive(MathOperation op) { return op == MathOperation::ADDITION || op == MathOperation::SUBTRACTION; }

void configError(const std::string& message, const engine::Component* owner) { engine::Console::logError(message, owner); }
}  // namespace

void SimpleCalcGenerator::Configure() {
    // Cleared first, so that an early return below leaves GenerateCalc refusing to draw, even
    // after an earlier successful Configure.
    configured = false;
    operations.clear();
    // The index of a flag is cast to MathOperation, so the order here must match the enumerators'
    // numbering.
    const bool flags[] = {useAddition, useSubstraction, useMultiplication, useDivision};
    for (int i = 0; i < 4; ++i)
        if (flags[i]) operations.push_back(MathOperation(i));
    if (operations.empty()) return configError("Invalid configuration, no operations where selected!", this);
    opRandom = semiRandomOver(0, int(operations.size()) - 1);

    if (!checkTrecereRules()) return;

    bool multiplicative = std::ranges::any_of(operations, [](MathOperation op) { return !isAdditive(op); });
    if (multiplicative && (canHaveTrecere || mustHaveTrecere))
        engine::Console::logWarning("Trecere check will not be performed for division and/or multiplication.", this);

    // Dropped so that the next draw builds them from the current term ranges. The remembered texts
    // are kept, so a new configuration still avoids exercises given under the old one.
    firstTermRandom.reset();
    secondTermRandom.reset();
    configured = true;
}

// Reports just the first conflict found. Without specialTrecereCheck a missing or empty list
// passes; with it, mustHaveTrecere and a full pattern are required.
bool SimpleCalcGenerator::checkTrecereRules() {
    if (mustHaveTrecere && !canHaveTrecere) {
        configError("Invalid configuration, mustHaveTrecere means canHaveTrecere must be true.", this);
        return false;
    }
    const char* needsCan = "Invalid configuration, canHaveTrecere must be true if specialTrecereCheckParams is true.";
    const char* needsMust = "Invalid configuration, witch specialTrecereCheck mustHaveTrecere must be true.";
    if (specialTrecereCheck && !canHaveTrecere) {
        configError(needsCan, this);
        return false;
    }
    if (specialTrecereCheckParams && !specialTrecereCheckParams->empty()) {
        if (!specialTrecereCheck) {
            configError("Invalid configuration, specialTrecereCheck must be true if specialTrecereCheckParams is defined.", this);
            return false;
        }
        if (!mustHaveTrecere) {
            configError(needsMust, this);
            return false;
        }
        return checkPatternLength();
    }
    if (!specialTrecereCheck) return true;
    if (!mustHaveTrecere) {
        configError(needsMust, this);
        return false;
    }
    if (!specialTrecereCheckParams) {
        configError(needsCan, this);
        return false;
    }
    return checkPatternLength();
}

// Both callers have made sure that the list exists before it is dereferenced here. With a result
// maximum of 100 the list needs three entries, with 99 two.
bool SimpleCalcGenerator::checkPatternLength() {
    const std::vector<bool>& params = *specialTrecereCheckParams;
    size_t characters = std::to_string(highEnd(resultRange)).size();
    if (params.size() != characters) {
        configError("Invalid configuration, specialTrecereCheckParams length must match the maximum number of digits of a possible result. (" +
                        std::to_string(params.size()) + "!=" + std::to_string(characters) + ")",
                    this);
        return false;
    }
    // A pattern without a single true could match no draw, because judgeTrecere rejects exercises
    // without a carry or borrow when mustHaveTrecere is set.
    if (std::ranges::find(params, true) == params.end()) {
        configError("Invalid configuration: At least one element in specialTrecereCheckParams must be true!", this);
        return false;
    }
    return true;
}

std::optional<SimpleCalc> SimpleCalcGenerator::GenerateCalc(bool remember) {
    if (!configured) {
        engine::Console::logError("Must call Configure before generating any calculations!", this);
        return std::nullopt;
    }
    if (!firstTermRandom) firstTermRandom = semiRandomOver(lowEnd(firstTermRange), highEnd(firstTermRange));
    if (!secondTermRandom) secondTermRandom = semiRandomOver(lowEnd(secondTermRange), highEnd(secondTermRange));

    // The limit ends the search when the ranges and rules admit nothing, or when remembering has
    // used up what they admit.
    for (int attempt = 0; attempt < MAX_GEN_ITTERATIONS; ++attempt) {
        int first = drawTerm(firstTermRange, firstTermRandom);
        int second = drawTerm(secondTermRange, secondTermRandom);
        MathOperation op = operations[size_t(opRandom->getRandom(true))];
        std::optional<SimpleCalc> calc;
        SimpleCalc::Create(first, second, op, calc);
        Verdict verdict = judge(calc, remember);
        if (verdict == Verdict::Stop) return std::nullopt;
        if (verdict == Verdict::Reject) continue;

        // Swapping comes after judging, so the term ranges apply to the terms as drawn: 3*8 may be
        // handed out as 8*3 even if 8 lies outside the first range.
        if (op == MathOperation::MULTIPLICATION && multiplicationCanInvertTerms && coinIsHeads())
            SimpleCalc::Create(second, first, op, calc);
        if (remember) {
            generated.push_back(calc->ToString());
            if (op == MathOperation::ADDITION || op == MathOperation::MULTIPLICATION) generated.push_back(calc->ToString(true));
        }
        return calc;
    }
    engine::Console::logError("MAX_GEN_ITTERATIONS reached, invalid config?", this);
    return std::nullopt;
}

int SimpleCalcGenerator::drawTerm(const NumberRange& range, std::optional<Randomizer>& random) {
    if (range.nrMin == range.nrMax) return range.nrMin;
    return random->getRandom();
}

SimpleCalcGenerator::Verdict SimpleCalcGenerator::judge(const std::optional<SimpleCalc>& calc, bool remember) const {
    if (!calc) return Verdict::Reject;
    int result = calc->getResult();
    if (result < lowEnd(resultRange) || result > highEnd(resultRange)) return Verdict::Reject;
    // Products and quotients skip this check because HasTrecere answers true for them, which would
    // reject them all when canHaveTrecere is false.
    if (isAdditive(calc->operation())) {
        Verdict trecere = judgeTrecere(*calc);
        if (trecere != Verdict::Accept) return trecere;
    }
    if (remember && isRemembered(calc->ToString())) return Verdict::Reject;
    return Verdict::Accept;
}

SimpleCalcGenerator::Verdict SimpleCalcGenerator::judgeTrecere(const SimpleCalc& calc) const {
    std::vector<bool> pattern;
    bool has = calc.HasTrecere(pattern);
    if (!canHaveTrecere && has) return Verdict::Reject;
    if (mustHaveTrecere && !has) return Verdict::Reject;
    if (!specialTrecereCheck) return Verdict::Accept;

    const std::vector<bool> params = specialTrecereCheckParams.value_or(std::vector<bool>{});
    // The pattern is as long as the longer term, the parameters as long as the largest result.
    // With a maximum of 99, 120-30=90 has three positions against two entries, which ends the
    // whole generation instead of one attempt.
    if (pattern.size() > params.size()) {
        engine::Console::logError("Somethign went wrong, did trecere check for " + std::to_string(pattern.size()) + " but only " +
                                      std::to_string(params.size()) + " are defined in specialTrecereCheckParams",
                                  this);
        return Verdict::Stop;
    }
    // Shorter patterns are padded on the left to line up the units: for 7+5 and two entries, true
    // becomes false, true.
    pattern.insert(pattern.begin(), params.size() - pattern.size(), false);
    return pattern == params ? Verdict::Accept : Verdict::Reject;
}

bool SimpleCalcGenerator::isRemembered(const std::string& text) const { return std::ranges::find(generated, text) != generated.end(); }

// The ends are passed as they are, so a range given the wrong way round throws, unlike the term
// and result ranges.
std::vector<int> SimpleCalcGenerator::GenerateCloseNumbers(int original, const NumberRange& range, int count) {
    return GenerateCloseNumbers(original, range.nrMin, range.nrMax, count);
}

std::vector<int> SimpleCalcGenerator::GenerateCloseNumbers(int original, int min, int max, int count) {
    if (count < 2) throw Common::ArgumentException("Invalid value for count, must be greater than 2", "count");
    if (max < min) throw Common::ArgumentException("min cannot be smaller than max", "max");
    // The difference is how many numbers the range holds besides the original: 1 to 4 around 2
    // offers 1, 3 and 4, so a count of 3 just passes. In int, the widest ranges would overflow.
    if (int64_t(max) - min < count) throw Common::ArgumentException("count cannot be smaller than the difference between min and max", "count");
    if (original < min || original > max)
        throw Common::ArgumentException("Original number isnt in the given range, this can/will caouse an infinte loop!", "original");

    // There are always enough: the range holds at least `count` numbers besides the
    // original, and every one of them within `count` of it on the side that has room.
    std::vector<int> numbers;
    while (int(numbers.size()) < count) {
        int64_t offset = Common::randomInt(1, count + 1);
        // Worked out in 64 bits, so a step past the end of int is dropped by the range test before
        // the cast narrows it.
        int64_t candidate = coinIsHeads() ? original - offset : original + offset;
        if (candidate < min || candidate > max) continue;
        if (std::ranges::find(numbers, int(candidate)) != numbers.end()) continue;
        numbers.push_back(int(candidate));
    }
    return numbers;
}

}  // namespace OskUtils::MathUtil
