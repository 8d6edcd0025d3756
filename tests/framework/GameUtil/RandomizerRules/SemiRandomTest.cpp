/*
 * Checks the rule that blocks just the number added last, so an earlier one is free again as soon
 * as another is added.
 */
#include "framework/GameUtil/RandomizerRules/SemiRandom.h"

#include <gtest/gtest.h>

#include <climits>

using OskUtils::GameUtil::RandomizerRules::SemiRandom;

TEST(SemiRandom, StartsWithNothingBlockedNotEvenTheNumberBelowTheRange) {
    SemiRandom rule(1, 3);
    // 0 is tried as well because a start value of one below the range would make it look blocked.
    for (int n : {0, 1, 2, 3}) EXPECT_FALSE(rule.IsBlocked(n)) << n;
}

TEST(SemiRandom, BlocksOnlyTheLastNumber) {
    SemiRandom rule(1, 3);
    rule.addBlock(2);
    rule.addBlock(3);
    EXPECT_FALSE(rule.IsBlocked(2));
    EXPECT_TRUE(rule.IsBlocked(3));
    EXPECT_EQ(rule.getLastBlock(), 3);
}

TEST(SemiRandom, RemoveAndResetUnblockWhateverNumberIsGivenAndKeepTheLastBlock) {
    SemiRandom rule(1, 3);
    rule.addBlock(2);
    rule.removeBlock(7);
    EXPECT_FALSE(rule.IsBlocked(2));
    rule.addBlock(1);
    rule.Reset();
    EXPECT_FALSE(rule.IsBlocked(1));
    EXPECT_EQ(rule.getLastBlock(), 1);
}

TEST(SemiRandom, NeverRunsOut) {
    SemiRandom rule(0, 0);
    rule.addBlock(0);
    EXPECT_TRUE(rule.hasNumbersLeft());
    // Even with its single number blocked, the rule reports numbers left, so a caller cannot use
    // it to detect exhaustion.
    EXPECT_EQ(rule.getNumbersLeft(), INT_MAX);
}
