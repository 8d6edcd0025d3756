#pragma once
#include <vector>

#include "framework/GameUtil/IRandomizerRule.h"

namespace OskUtils::GameUtil::RandomizerRules {

// Each number once until every number of min..max was drawn, like drawing from a bag.
class DefaultRandomRule : public IRandomizerRule<int> {
public:
    DefaultRandomRule(int min, int max);

    bool IsBlocked(int arg) const override;
    void addBlock(int arg) override;
    void removeBlock(int arg) override;
    int getLastBlock() const override { return lastBlock; }
    bool hasNumbersLeft() const override { return nrLeft > 0; }
    int getNumbersLeft() const override { return nrLeft; }
    // Every number may come again; the last block is kept.
    void Reset() override;

    // The numbers drawn since the last reset, in drawing order.
    const std::vector<int>& askedNumbers() const { return asked; }

private:
    std::vector<int> asked;
    int nrLeft;
    int initialNrLeft;
    int lastBlock = 0;
};

}  // namespace OskUtils::GameUtil::RandomizerRules
