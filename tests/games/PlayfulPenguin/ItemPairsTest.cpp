/*
 * Checks the pairing of items 0 to 7 (0 with 1, 6 with 7) and the one exclusion, 0 with 4, asked
 * from both sides.
 */
#include "games/PlayfulPenguin/ItemPairs.h"

#include <gtest/gtest.h>

TEST(PenguinItemPairs, EachEvenItemPairsWithTheNextAndEachOddItemWithTheOneBefore) {
    struct Case {
        int item, partner;
    };
    for (Case c : {Case{0, 1}, Case{1, 0}, Case{2, 3}, Case{3, 2}, Case{4, 5}, Case{5, 4}, Case{6, 7}, Case{7, 6}})
        EXPECT_EQ(ItemPairs::partnerOf(c.item), c.partner) << c.item;
}

TEST(PenguinItemPairs, OnlyItemsZeroAndFourAreKeptApart) {
    EXPECT_EQ(ItemPairs::keptApartFrom(0), 4);
    EXPECT_EQ(ItemPairs::keptApartFrom(4), 0);
    // The other items give an empty value, which differs from the valid answer 0.
    for (int item : {1, 2, 3, 5, 6, 7}) EXPECT_FALSE(ItemPairs::keptApartFrom(item)) << item;
}
