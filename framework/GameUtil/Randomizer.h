#pragma once
#include <memory>
#include <ranges>

#include "framework/GameUtil/IRandomizerRule.h"
#include "framework/GameUtil/NumberRange.h"
#include "framework/GameUtil/RandomizerRules/DefaultRandomRule.h"

namespace OskUtils::GameUtil {

// Anything with a length whose positions a randomizer can draw (arrays, lists).
template <class C>
concept Indexable = std::ranges::sized_range<C>;

// Draws whole numbers of a closed range, skipping those that a rule blocks. Draws come
// from the framework's seedable generator (Common::setRandomSeed). Main thread only.
class Randomizer {
public:
    using Rule = std::shared_ptr<IRandomizerRule<int>>;

    Rule randomRule;
    // An exhausted rule is reset (with a log line) instead of throwing.
    bool autoReset = false;

    // Over the positions 0 .. length - 1.
    template <Indexable C>
    Randomizer(const C& arrayOrList, bool autoReset_) : Randomizer(0, lastIndex(arrayOrList), autoReset_) {}
    Randomizer(int min, int max, bool autoReset);
    Randomizer(const NumberRange& minMax, bool autoReset);
    template <Indexable C>
    Randomizer(const C& arrayOrList, Rule rules, bool autoReset_)
        : Randomizer(0, lastIndex(arrayOrList), std::move(rules), autoReset_) {}
    Randomizer(const NumberRange& minMax, Rule rules, bool autoReset);
    Randomizer(int min, int max, Rule rules, bool autoReset);

    // A randomizer with a new rule of type R, built from the same two ends.
    template <class R>
    static Randomizer CreateRandomizer(const NumberRange& minMax, bool autoReset) {
        return Randomizer(minMax, std::make_shared<R>(minMax.nrMin, minMax.nrMax), autoReset);
    }
    template <class R>
    static Randomizer CreateRandomizer(int min, int max, bool autoReset) {
        return Randomizer(min, max, std::make_shared<R>(min, max), autoReset);
    }
    template <class R, Indexable C>
    static Randomizer CreateRandomizer(const C& arrayOrList, bool autoReset) {
        return CreateRandomizer<R>(0, lastIndex(arrayOrList), autoReset);
    }

    int Min() const { return min; }
    int Max() const { return max; }

    // With doNotUseRules a plain draw that neither asks nor changes the rule.
    int getRandom(bool doNotUseRules = false);
    // A number that `rule` does not block, which then becomes blocked. An exhausted own
    // rule throws InvalidOperationException "No more numbers left, should use
    // randomRule.Reset maybe?" unless autoReset.
    int getRandom(IRandomizerRule<int>& rule);

private:
    template <Indexable C>
    static int lastIndex(const C& c) {
        return int(std::ranges::size(c)) - 1;
    }
    void requireNumbers() const;
    int drawUnblocked(IRandomizerRule<int>& rule);
    int drawAmongFree(const IRandomizerRule<int>& rule) const;

    int min;
    int max;
};

}  // namespace OskUtils::GameUtil
