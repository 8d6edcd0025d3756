/*
 * Checks shuffling, replaying a shuffle on other arrays, comparing, searching, joining and
 * printing. A shuffle records its order in state shared by the whole process, and the replay
 * functions apply that order to another array of equal length. So a test has to shuffle before it
 * replays, and a later shuffle replaces the order. One test needs that state untouched and
 * therefore runs its check in a process of its own.
 */
#include "framework/Common/ArrayUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/Common/Exceptions.h"
#include "framework/Common/RandomInt.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/TestWorld.h"

using OskUtils::Common::ArrayUtils;

namespace {
struct Shuffles : ::testing::Test {
    // Seeded before each test, so a failing shuffle can be repeated with the same seed.
    Shuffles() { OskUtils::Common::setRandomSeed(testSeed()); }

    // The numbers 0 to n - 1, so that after a shuffle each value tells the position it came from.
    static std::vector<int> upTo(int n) {
        std::vector<int> v;
        for (int i = 0; i < n; ++i) v.push_back(i);
        return v;
    }
    // Gives the message of the exception, or "no error", so a call that wrongly succeeds fails the
    // comparison with a readable text.
    template <class F>
    static std::string errorOf(F f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    }
};
}  // namespace

TEST_F(Shuffles, AShuffleKeepsTheElementsAndRecordsOneSwapTargetPerPlace) {
    for (int n : {2, 5, 13}) {
        std::vector<int> v = upTo(n);
        ArrayUtils::randomize(v);
        EXPECT_TRUE(ArrayUtils::compareArrays(v, upTo(n)));
        // Needed beside compareArrays, which takes {1, 2, 2} and {2, 1, 1} as equal. Without
        // duplicates and at the same length, the shuffled array must hold each number once.
        EXPECT_FALSE(ArrayUtils::hasDuplicates(v));
        ASSERT_TRUE(ArrayUtils::LastOrder());
        ASSERT_EQ(ArrayUtils::LastOrder()->size(), size_t(n));
        for (int j : *ArrayUtils::LastOrder()) {
            // The entries are places to swap with, not a permutation, so they may repeat and just
            // their range is checked.
            EXPECT_GE(j, 0);
            EXPECT_LT(j, n);
        }
    }
}

TEST_F(Shuffles, AOneElementArrayStaysAndItsOrderIsZero) {
    std::array<std::string, 1> one{"singur"};
    ArrayUtils::randomize(one);
    EXPECT_EQ(one[0], "singur");
    // Even with nothing to swap an order is recorded, so a one-element array can be replayed too.
    EXPECT_EQ(*ArrayUtils::LastOrder(), (std::vector<int>{0}));
}

TEST_F(Shuffles, AParallelArrayGetsExactlyTheSamePermutation) {
    std::vector<int> numbers = upTo(12);
    std::vector<std::string> names;
    for (int n : numbers) names.push_back("n" + std::to_string(n));
    std::vector<std::string> alsoNames = names;
    ArrayUtils::randomize(numbers);
    ArrayUtils::randomizeSameOrder(names);
    // A replay does not use the order up: the second one gives the same result as the first.
    ArrayUtils::randomizeListSameOrder(alsoNames);
    for (size_t i = 0; i < numbers.size(); ++i) {
        // If numbers[i] is 7, element 7 has moved to place i, so the name there must be "n7".
        EXPECT_EQ(names[i], "n" + std::to_string(numbers[i])) << i;
        EXPECT_EQ(alsoNames[i], names[i]) << i;
    }
}

TEST_F(Shuffles, TheLastShuffleIsSharedByListsAndOtherElementTypes) {
    std::vector<std::string> list{"a", "b", "c", "d", "e"};
    ArrayUtils::randomizeList(list);
    std::array<int, 5> positions{0, 1, 2, 3, 4};
    ArrayUtils::randomizeSameOrder(positions);
    // positions[i] is the old place of the element now at i; with 2 there, the letter is 'a' + 2 =
    // 'c'.
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i], std::string(1, char('a' + positions[i])));
}

TEST_F(Shuffles, ReplayingOnAnotherLengthIsRefusedAndChangesNothing) {
    std::vector<int> v = upTo(4);
    ArrayUtils::randomize(v);
    std::vector<int> longer = upTo(5);
    EXPECT_EQ(errorOf([&] { ArrayUtils::randomizeSameOrder(longer); }),
              "The given array needs to be same length as previously randomized array!");
    EXPECT_EQ(errorOf([&] { ArrayUtils::randomizeListSameOrder(longer); }),
              "The given list needs to be same length as previously randomized list!");
    // The length is checked before the first swap, so a refused array keeps its order.
    EXPECT_EQ(longer, upTo(5));
}

// A fresh process, where nothing was shuffled yet.
TEST_F(Shuffles, ReplayingBeforeAnyShuffleIsRefused) {
    // In this style the test program is started again for the death test, so shuffles made earlier
    // in this process leave no order behind in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto check = [] {
        std::vector<int> v{1, 2, 3};
        // Read first, to prove that the process really is fresh; the refusals below would mean
        // little otherwise.
        bool fresh = !ArrayUtils::LastOrder();
        std::string array = errorOf([&] { ArrayUtils::randomizeSameOrder(v); });
        std::string list = errorOf([&] { ArrayUtils::randomizeListSameOrder(v); });
        bool ok = fresh && array == "You need to use randomize first to use randomizeSameOrder!" &&
                  list == "You need to use randomize first to use randomizeListSameOrder!" && v == std::vector<int>{1, 2, 3};
        // The child reports through its exit code, as its variables cannot be seen from the
        // parent.
        std::exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(check(),
        ::testing::ExitedWithCode(0), "");
}

TEST(ArrayUtils, ComparesAsSetsOfEqualLengthOrPositionByPosition) {
    struct Case {
        std::vector<int> a, b;
        bool unordered, ordered;
    };
    // In the first case every element occurs somewhere in the other array and the lengths match,
    // so it counts as equal although the repetitions differ. The third has the same elements but
    // another length, and fails both ways.
    const Case cases[] = {
        {{1, 2, 2}, {2, 1, 1}, true, false},
        {{1, 2, 3}, {1, 2, 3}, true, true},
        {{1, 2}, {1, 2, 2}, false, false},
        {{3, 1}, {1, 3}, true, false},
        {{1, 4}, {1, 3}, false, false},
        {{}, {}, true, true},
    };
    for (const Case& c : cases) {
        std::string what = ArrayUtils::ArrayToString(c.a) + " vs " + ArrayUtils::ArrayToString(c.b);
        EXPECT_EQ(ArrayUtils::compareArrays(c.a, c.b), c.unordered) << what;
        EXPECT_EQ(ArrayUtils::compareOrderedArrays(c.a, c.b), c.ordered) << what;
    }
}

TEST(ArrayUtils, CommonElementsFollowTheFirstArrayWithItsRepetitions) {
    // Both 2s of the first array are kept although the second has a single one. The next line
    // shows that the order comes from the first array as well.
    EXPECT_EQ(ArrayUtils::getCommonElements(std::vector{1, 2, 2, 5}, std::vector{2, 3}), (std::vector<int>{2, 2}));
    EXPECT_EQ(ArrayUtils::getCommonElements(std::vector{5, 3, 1}, std::vector{1, 3, 5}), (std::vector<int>{5, 3, 1}));
    EXPECT_TRUE(ArrayUtils::getCommonElements(std::vector{1}, std::vector<int>{}).empty());
}

TEST(ArrayUtils, FindsDuplicatesAtAnyTwoPositions) {
    // The equal elements are the first and the last, so comparing neighbours would not find them.
    EXPECT_TRUE(ArrayUtils::hasDuplicates(std::vector{1, 2, 3, 1}));
    EXPECT_TRUE(ArrayUtils::hasDuplicates(std::vector<std::string>{"x", "x"}));
    EXPECT_FALSE(ArrayUtils::hasDuplicates(std::vector{1, 2, 3}));
    EXPECT_FALSE(ArrayUtils::hasDuplicates(std::vector<int>{}));
}

TEST(ArrayUtils, ConcatenatesAndWritesWithASeparator) {
    // The two inputs may be different kinds of container; the result is a vector.
    std::vector<int> joined = ArrayUtils::Concat(std::vector{1, 2}, std::array{3});
    EXPECT_EQ(joined, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ArrayUtils::ArrayToString(joined), "1,2,3");
    EXPECT_EQ(ArrayUtils::ArrayToString(joined, " | "), "1 | 2 | 3");
    EXPECT_EQ(ArrayUtils::ArrayToString(std::vector<std::string>{"ana", "are"}), "ana,are");
    // Numbers are written in their short form: 2.0 becomes "2", without a decimal point.
    EXPECT_EQ(ArrayUtils::ArrayToString(std::vector<double>{1.5, 2}), "1.5,2");
    EXPECT_EQ(ArrayUtils::ArrayToString(std::vector<int>{}), "");
}

TEST(ArrayUtils, PrintsToTheConsole) {
    // The recorder has to exist before anything is printed, or the lines would not be caught.
    ConsoleRecorder console;
    ArrayUtils::printArray(std::array{4, 5});
    ArrayUtils::printList(std::vector<std::string>{"a", "b"});
    EXPECT_EQ(console.texts(engine::LogType::Log), (std::vector<std::string>{"4,5", "a,b"}));
}
