#include "framework/GameUtil/Randomizer.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/Platform/Console.h"
#include "framework/Common/Exceptions.h"
#include "framework/Common/RandomInt.h"

namespace OskUtils::GameUtil {

using RandomizerRules::DefaultRandomRule;

namespace {
constexpr const char* kExhausted = "No more numbers left, should use randomRule.Reset maybe?";
constexpr const char* kAutoReset = "No more numbers left, auto reseting!";
// Rejection draws before the free numbers are listed outright: a rule that blocks
// (almost) the whole range must not stall the draw.
constexpr int kQuickTries = 32;
// Ranges up to this size are listed; larger ones get more rejection draws instead.
constexpr int64_t kListableRange = 1 << 20;

// Each number of [a, b] equally likely, also at the ends of int.
int uniformClosed(int a, int b) {
    if (b < INT_MAX) return Common::randomInt(a, b + 1);
    if (a > INT_MIN) return Common::randomInt(a - 1, b) + 1;
    auto high = uint32_t(Common::randomInt(0, 1 << 16)), low = uint32_t(Common::randomInt(0, 1 << 16));
    return int(int64_t(high << 16 | low) + INT_MIN);
}
}  // namespace

Randomizer::Randomizer(int min_, int max_, bool autoReset_)
    : Randomizer(min_, max_, std::make_shared<DefaultRandomRule>(min_, max_), autoReset_) {}

Randomizer::Randomizer(const NumberRange& minMax, bool autoReset_) : Randomizer(minMax.nrMin, minMax.nrMax, autoReset_) {}

Randomizer::Randomizer(const NumberRange& minMax, Rule rules, bool autoReset_)
    : Randomizer(minMax.nrMin, minMax.nrMax, std::move(rules), autoReset_) {}

Randomizer::Randomizer(int min_, int max_, Rule rules, bool autoReset_)
    : randomRule(std::move(rules)), autoReset(autoReset_), min(min_), max(max_) {
    if (!randomRule) throw Common::ArgumentNullException("rules");
}

int Randomizer::getRandom(bool doNotUseRules) {
    if (doNotUseRules) {
        requireNumbers();
        return uniformClosed(min, max);
    }
    return getRandom(*randomRule);
}

int Randomizer::getRandom(IRandomizerRule<int>& rule) {
    if (!randomRule->hasNumbersLeft()) {
        if (!autoReset) throw Common::InvalidOperationException(kExhausted);
        randomRule->Reset();
        engine::Console::log(kAutoReset);
    }
    requireNumbers();
    int n = drawUnblocked(rule);
    rule.addBlock(n);
    return n;
}

// A reversed range (an empty array's 0 .. -1) has nothing to draw.
void Randomizer::requireNumbers() const {
    if (max < min)
        throw Common::InvalidOperationException("There is no number between " + std::to_string(min) + " and " + std::to_string(max) + "!");
}

int Randomizer::drawUnblocked(IRandomizerRule<int>& rule) {
    const int64_t size = int64_t(max) - int64_t(min) + 1;
    const int tries = size <= kListableRange ? kQuickTries : kQuickTries * 1024;
    for (int i = 0; i < tries; ++i) {
        int n = uniformClosed(min, max);
        if (!rule.IsBlocked(n)) return n;
    }
    if (size <= kListableRange) {
        int n = drawAmongFree(rule);
        if (!rule.IsBlocked(n)) return n;
        // Every number is blocked: a rule over another range, or a single number that may
        // not follow itself. A new pass when allowed, else a repeat rather than a stall.
        if (autoReset) {
            rule.Reset();
            engine::Console::log(kAutoReset);
            n = drawAmongFree(rule);
            if (!rule.IsBlocked(n)) return n;
        }
    }
    engine::Console::logWarning("Every number of [" + std::to_string(min) + "-" + std::to_string(max) +
                                "] is blocked by the rule, drawing one that repeats");
    return uniformClosed(min, max);
}

// One of the numbers the rule leaves free, each equally likely; `min` when none is free.
int Randomizer::drawAmongFree(const IRandomizerRule<int>& rule) const {
    std::vector<int> free;
    for (int64_t n = min; n <= max; ++n)
        if (!rule.IsBlocked(int(n))) free.push_back(int(n));
    if (free.empty()) return min;
    return free[size_t(Common::randomInt(0, int(free.size())))];
}

}  // namespace OskUtils::GameUtil
