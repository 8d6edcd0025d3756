/*
 * Checks the rule behind a bag of numbers: a blocked number is out until it is unblocked or the
 * rule is reset. The count of numbers left follows the set of blocked ones, so blocking or
 * unblocking twice must not change it twice.
 */
#include "framework/GameUtil/RandomizerRules/DefaultRandomRule.h"

#include <gtest/gtest.h>

using OskUtils::GameUtil::RandomizerRules::DefaultRandomRule;

TEST(DefaultRandomRule, CountsEachNumberOnceHoweverOftenItIsBlocked) {
    DefaultRandomRule rule(2, 6);
    EXPECT_EQ(rule.getNumbersLeft(), 5);
    rule.addBlock(4);
    rule.addBlock(4);
    EXPECT_EQ(rule.getNumbersLeft(), 4);
    EXPECT_TRUE(rule.IsBlocked(4));
    EXPECT_FALSE(rule.IsBlocked(5));
    EXPECT_EQ(rule.askedNumbers(), (std::vector<int>{4}));
}

TEST(DefaultRandomRule, RemovingAnUnblockedNumberChangesNothing) {
    DefaultRandomRule rule(2, 6);
    rule.addBlock(3);
    rule.removeBlock(9);
    rule.removeBlock(5);
    EXPECT_EQ(rule.getNumbersLeft(), 4);
    rule.removeBlock(3);
    EXPECT_EQ(rule.getNumbersLeft(), 5);
    EXPECT_FALSE(rule.IsBlocked(3));
    rule.removeBlock(3);
    EXPECT_EQ(rule.getNumbersLeft(), 5) << "a number is given back only once";
}

TEST(DefaultRandomRule, RunsOutOnceEveryNumberIsBlockedAndResetRefillsItKeepingTheLastBlock) {
    DefaultRandomRule rule(1, 3);
    for (int n : {2, 3, 1}) {
        EXPECT_TRUE(rule.hasNumbersLeft());
        rule.addBlock(n);
    }
    EXPECT_FALSE(rule.hasNumbersLeft());
    EXPECT_EQ(rule.getNumbersLeft(), 0);
    // Blocking 2 again leaves 1 as the last block, because 2 was already in the set. Reset empties
    // the set but not this memory.
    rule.addBlock(2);
    EXPECT_EQ(rule.getLastBlock(), 1) << "a repeated block is not a new last block";
    rule.Reset();
    EXPECT_EQ(rule.getNumbersLeft(), 3);
    EXPECT_TRUE(rule.askedNumbers().empty());
    EXPECT_FALSE(rule.IsBlocked(1));
    EXPECT_EQ(rule.getLastBlock(), 1);
}

TEST(DefaultRandomRule, AReversedRangeHoldsNoNumbers) {
    EXPECT_FALSE(DefaultRandomRule(0, -1).hasNumbersLeft());
    EXPECT_FALSE(DefaultRandomRule(5, 1).hasNumbersLeft());
    EXPECT_EQ(DefaultRandomRule(5, 1).getNumbersLeft(), 0);
    // The full int range holds 4294967296 numbers, more than an int can count, so the result stops
    // at the largest int.
    EXPECT_EQ(DefaultRandomRule(-2147483647 - 1, 2147483647).getNumbersLeft(), 2147483647) << "no overflow";
}
