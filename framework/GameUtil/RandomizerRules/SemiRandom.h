#pragma once
#include <climits>
#include <optional>

#include "framework/GameUtil/IRandomizerRule.h"

namespace OskUtils::GameUtil::RandomizerRules {

// Never the same number twice in a row; otherwise anything goes, for ever.
class SemiRandom : public IRandomizerRule<int> {
public:
    // `max` is not needed: only the last number is remembered.
    SemiRandom(int min, int max);

    bool IsBlocked(int arg) const override { return asked == arg; }
    void addBlock(int arg) override { asked = lastBlock = arg; }
    // Unblocks whatever was blocked, whichever number is given.
    void removeBlock(int) override { asked.reset(); }
    int getLastBlock() const override { return lastBlock; }
    bool hasNumbersLeft() const override { return true; }
    int getNumbersLeft() const override { return INT_MAX; }
    void Reset() override { asked.reset(); }

    int rangeMin() const { return min; }

private:
    std::optional<int> asked;  // the one blocked number; none after a reset
    int min;
    int lastBlock = 0;
};

}  // namespace OskUtils::GameUtil::RandomizerRules
