/*
 * Checks the one-dimensional use of the array and of two types built on it: the size given at
 * construction, default elements, iteration in index order and the error for a bad index.
 */
#include "framework/Common/MultiDimensionalArray.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/GameUtil/GridRow.h"
#include "framework/Visual/MultiDimensionalSpriteArray.h"

using OskUtils::Common::MultiDimensionalArray;

TEST(MultiDimensionalArray, MadeWithASizeHoldsThatManyDefaultElementsInIndexOrder) {
    MultiDimensionalArray<int> row(3);
    EXPECT_EQ(row.Length(), 3);
    row[2] = 7;
    std::vector<int> seen(row.begin(), row.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 7}));
    EXPECT_EQ(MultiDimensionalArray<int>().Length(), 0);
}

TEST(MultiDimensionalArray, TheRowsOfSequencesAndOfSceneObjectsAreMadeWithASizeToo) {
    EXPECT_EQ(OskUtils::Visual::MultiDimensionalSpriteArray(4).Length(), 4);
    EXPECT_EQ(OskUtils::GameUtil::GridRow(2).Length(), 2);
}

TEST(MultiDimensionalArray, AnIndexOutsideTheArrayIsAnOutOfRangeErrorEndingWithTheIndex) {
    MultiDimensionalArray<int> row(3);
    // Reading through the const reference and writing through the plain one below checks the
    // bounds on both kinds of access.
    const auto& constRow = row;
    // For length 3 these are the first index past the end, one below zero and one far out.
    for (int index : {3, -1, 40}) {
        try {
            (void)constRow[index];
            ADD_FAILURE() << "no error for " << index;
        } catch (const std::out_of_range& e) {
            std::string message = e.what();
            std::string tail = "(" + std::to_string(index) + ")";
            // Some text must precede the index; this also keeps the subtraction below from
            // wrapping.
            ASSERT_GT(message.size(), tail.size());
            EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
        }
        EXPECT_THROW(row[index] = 1, std::out_of_range);
    }
}
