/*
 * Checks Randomizer, which draws ints from a closed range and lets a rule decide which numbers are
 * blocked. A rule-based draw first asks whether the rule has numbers left, then picks one and
 * blocks it; a plain draw, getRandom(true), leaves the rule out. With the default rule this works
 * like a bag that is emptied and then either refuses or, with autoReset, starts again. With
 * SemiRandom it merely avoids the last number. The tests also cover rules that do not fit the
 * range, empty ranges and the ends of int.
 */
#include "framework/GameUtil/Randomizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "framework/Common/Exceptions.h"
#include "framework/Common/RandomInt.h"
#include "framework/GameUtil/RandomizerRules/SemiRandom.h"
#include "tests/support/ConsoleRecorder.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::GameUtil;
using OskUtils::GameUtil::RandomizerRules::DefaultRandomRule;
using OskUtils::GameUtil::RandomizerRules::SemiRandom;
using engine::LogType;

namespace {
constexpr const char* kExhausted = "No more numbers left, should use randomRule.Reset maybe?";
constexpr const char* kAutoReset = "No more numbers left, auto reseting!";

struct Draws : ::testing::Test {
    ConsoleRecorder console;
    // Seeding before each test makes its draws repeatable for a given test seed.
    Draws() { OskUtils::Common::setRandomSeed(testSeed()); }

    static std::vector<int> draw(Randomizer& r, int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(r.getRandom());
        return out;
    }
    static std::vector<int> sorted(std::vector<int> v) {
        std::ranges::sort(v);
        return v;
    }
    // Returns the message instead of letting the exception out, so a test can compare the text and
    // go on with the same randomizer.
    static std::string errorOf(Randomizer& r) {
        try {
            r.getRandom();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no error";
    }
};
}  // namespace

TEST_F(Draws, ABagGivesEveryNumberOnceThenRefusesWithoutAutoReset) {
    for (int round = 0; round < 20; ++round) {
        Randomizer r(0, 4, false);
        // The order is random, so the draws are sorted first; five draws that sort to 0 to 4 hold
        // no repeat and no gap.
        EXPECT_EQ(sorted(draw(r, 5)), (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(errorOf(r), kExhausted);
        EXPECT_EQ(errorOf(r), kExhausted) << "it stays exhausted until reset";
        r.randomRule->Reset();
        EXPECT_EQ(sorted(draw(r, 5)), (std::vector<int>{0, 1, 2, 3, 4}));
    }
    EXPECT_EQ(console.count(LogType::Log, kAutoReset), 0);
}

TEST_F(Draws, ABagWithAutoResetStartsANewPassAndSaysSo) {
    Randomizer r(0, 4, true);
    std::vector<int> first = draw(r, 5);
    // Emptying the bag is not yet a reset. The message comes with the sixth draw, which finds
    // nothing left.
    EXPECT_EQ(console.count(LogType::Log, kAutoReset), 0);
    std::vector<int> second = draw(r, 5);
    EXPECT_EQ(console.count(LogType::Log, kAutoReset), 1);
    EXPECT_EQ(sorted(first), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(sorted(second), (std::vector<int>{0, 1, 2, 3, 4}));
    draw(r, 5);
    EXPECT_EQ(console.count(LogType::Log, kAutoReset), 2);
}

TEST_F(Draws, SemiRandomNeverRepeatsTheLastNumberAndNeverFails) {
    Randomizer r(1, 3, std::make_shared<SemiRandom>(1, 3), false);
    std::vector<int> seq = draw(r, 600);
    for (size_t i = 1; i < seq.size(); ++i) ASSERT_NE(seq[i], seq[i - 1]) << "at draw " << i;
    EXPECT_EQ(std::set<int>(seq.begin(), seq.end()), (std::set<int>{1, 2, 3}));
}

TEST_F(Draws, APlainDrawNeitherAsksNorChangesTheRule) {
    Randomizer r(0, 4, false);
    std::vector<int> bag = draw(r, 4);
    for (int i = 0; i < 200; ++i) {
        int n = r.getRandom(true);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 4);
    }
    // Four rule-based draws left one of five numbers, and 200 plain draws must not have used it
    // up. The next rule-based draw is then bound to give the missing number.
    EXPECT_EQ(r.randomRule->getNumbersLeft(), 1);
    int last = r.getRandom();
    bag.push_back(last);
    EXPECT_EQ(sorted(bag), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(Draws, ARuleBasedDrawMayRepeatWhatAPlainDrawJustGave) {
    bool repeated = false;
    for (int i = 0; i < 400 && !repeated; ++i) {
        Randomizer r(0, 1, std::make_shared<SemiRandom>(0, 1), false);
        // The rule is new in each round and is not told of the plain draw, so both numbers are
        // free and a match has an even chance. That it fails 400 times in a row is practically
        // impossible.
        repeated = r.getRandom(true) == r.getRandom();
    }
    EXPECT_TRUE(repeated);
}

TEST_F(Draws, TheSameSeedGivesTheSameDraws) {
    auto run = [] {
        OskUtils::Common::setRandomSeed(testSeed() + 1);
        Randomizer r(1, 100, true);
        // 150 draws from 100 numbers run into a second pass, so the order after the automatic
        // reset is compared too.
        return draw(r, 150);
    };
    EXPECT_EQ(run(), run());
}

TEST_F(Draws, EachConstructorTakesItsRangeAndItsRule) {
    const std::vector<std::string> names{"a", "b", "c", "d"};
    const std::list<int> list{7, 8};
    const std::array<float, 6> arr{};
    const NumberRange range(2, 6);
    struct Case {
        std::string what;
        Randomizer r;
        int min, max;
        bool semi;
    };
    std::vector<Case> cases;
    // A collection gives a range of indices, not of its values: four names make 0 to 3, and the
    // list {7, 8} makes 0 to 1.
    cases.push_back({"array", Randomizer(names, false), 0, 3, false});
    cases.push_back({"list", Randomizer(list, false), 0, 1, false});
    cases.push_back({"min max", Randomizer(-3, 3, false), -3, 3, false});
    cases.push_back({"range", Randomizer(range, false), 2, 6, false});
    cases.push_back({"array + rule", Randomizer(arr, std::make_shared<SemiRandom>(0, 5), false), 0, 5, true});
    cases.push_back({"range + rule", Randomizer(range, std::make_shared<SemiRandom>(2, 6), false), 2, 6, true});
    cases.push_back({"min max + rule", Randomizer(1, 9, std::make_shared<SemiRandom>(1, 9), true), 1, 9, true});
    cases.push_back({"create range", Randomizer::CreateRandomizer<SemiRandom>(range, false), 2, 6, true});
    cases.push_back({"create min max", Randomizer::CreateRandomizer<SemiRandom>(4, 5, false), 4, 5, true});
    cases.push_back({"create array", Randomizer::CreateRandomizer<SemiRandom>(names, false), 0, 3, true});
    cases.push_back({"create list", Randomizer::CreateRandomizer<DefaultRandomRule>(list, false), 0, 1, false});
    for (Case& c : cases) {
        EXPECT_EQ(c.r.Min(), c.min) << c.what;
        EXPECT_EQ(c.r.Max(), c.max) << c.what;
        EXPECT_EQ(dynamic_cast<SemiRandom*>(c.r.randomRule.get()) != nullptr, c.semi) << c.what;
        // A fresh default rule must cover exactly the randomizer's range, such as 3 - (-3) + 1 = 7
        // numbers. SemiRandom is left out because it always reports INT_MAX.
        if (!c.semi) {
            EXPECT_EQ(c.r.randomRule->getNumbersLeft(), c.max - c.min + 1) << c.what;
        }
        // Two draws fit every case, since the smallest ranges hold two numbers and some of the
        // bags do not reset themselves.
        for (int i = 0; i < 2; ++i) {
            int n = c.r.getRandom();
            EXPECT_GE(n, c.min) << c.what;
            EXPECT_LE(n, c.max) << c.what;
        }
    }
    // These indices depend on the order above: 6 is "min max + rule", built with true, and 5 is
    // "range + rule", built with false.
    EXPECT_TRUE(cases[6].r.autoReset);
    EXPECT_FALSE(cases[5].r.autoReset);
}

TEST_F(Draws, ARandomizerNeedsARule) {
    EXPECT_THROW(Randomizer(0, 3, nullptr, false), OskUtils::Common::ArgumentNullException);
}

TEST_F(Draws, ExhaustionIsJudgedOnTheOwnRuleEvenWhenAnotherRuleDraws) {
    Randomizer r(0, 1, false);
    draw(r, 2);
    SemiRandom other(0, 1);
    // The rule passed in is fresh, yet the draw fails because the randomizer's own bag is empty.
    EXPECT_THROW(r.getRandom(other), OskUtils::Common::InvalidOperationException);
    r.randomRule->Reset();
    int n = r.getRandom(other);
    EXPECT_TRUE(other.IsBlocked(n)) << "the draw blocks the rule it was given";
    EXPECT_EQ(r.randomRule->getNumbersLeft(), 2) << "and leaves the own rule alone";
}

// Rules that cannot be satisfied end the draw instead of spinning.
TEST_F(Draws, ASingleNumberThatMayNotFollowItselfRepeatsWithAWarning) {
    Randomizer r(5, 5, std::make_shared<SemiRandom>(5, 5), false);
    EXPECT_EQ(draw(r, 4), (std::vector<int>{5, 5, 5, 5}));
    // The first draw finds 5 free; each of the other three finds it blocked, warns and gives it
    // anyway.
    EXPECT_EQ(console.count(LogType::Warning, "[5-5] is blocked"), 3);
}

TEST_F(Draws, ALargerBagThanTheRangeRepeatsWithoutAutoResetAndStartsAPassWithIt) {
    for (bool autoReset : {false, true}) {
        console.clear();
        // The rule counts ten numbers but only 0 to 4 can be drawn. After five draws it still has
        // 5 to 9 left, so its own count does not show that the range is used up.
        Randomizer r(0, 4, std::make_shared<DefaultRandomRule>(0, 9), autoReset);
        std::vector<int> first = draw(r, 5);
        EXPECT_EQ(sorted(first), (std::vector<int>{0, 1, 2, 3, 4})) << autoReset;
        int sixth = r.getRandom();
        EXPECT_GE(sixth, 0);
        EXPECT_LE(sixth, 4);
        if (autoReset) {
            EXPECT_EQ(console.count(LogType::Log, kAutoReset), 1);
            // The sixth draw already belongs to the new pass, so four more complete it.
            std::vector<int> second = draw(r, 4);
            second.push_back(sixth);
            EXPECT_EQ(sorted(second), (std::vector<int>{0, 1, 2, 3, 4})) << "a new pass";
        } else {
            EXPECT_EQ(console.count(LogType::Warning, "is blocked by the rule"), 1);
        }
    }
}

TEST_F(Draws, AnEmptyRangeRefusesEveryDraw) {
    const std::vector<int> none;
    Randomizer bag(none, false);
    // The bag is found empty before the range is looked at. With autoReset, or with a rule that
    // never runs out, the draw gets past that check and fails on the range 0 to -1 instead.
    EXPECT_EQ(errorOf(bag), kExhausted);
    Randomizer bagWithReset(none, true);
    EXPECT_EQ(errorOf(bagWithReset), "There is no number between 0 and -1!");
    Randomizer semi = Randomizer::CreateRandomizer<SemiRandom>(none, false);
    EXPECT_EQ(errorOf(semi), "There is no number between 0 and -1!");
    EXPECT_THROW(semi.getRandom(true), OskUtils::Common::InvalidOperationException);
}

TEST_F(Draws, TheEndsOfIntCanBeDrawn) {
    // An exclusive upper end of INT_MAX + 1 would overflow, so both ends must be reachable without
    // it.
    Randomizer top(INT_MAX - 1, INT_MAX, false);
    EXPECT_EQ(sorted(draw(top, 2)), (std::vector<int>{INT_MAX - 1, INT_MAX}));
    Randomizer bottom(INT_MIN, INT_MIN + 1, false);
    EXPECT_EQ(sorted(draw(bottom, 2)), (std::vector<int>{INT_MIN, INT_MIN + 1}));
    Randomizer all = Randomizer::CreateRandomizer<SemiRandom>(INT_MIN, INT_MAX, false);
    std::set<int> seen;
    for (int n : draw(all, 50)) seen.insert(n);
    // Repeats among 50 draws from over four billion numbers are very unlikely; the limit of 40
    // leaves ample room.
    EXPECT_GT(seen.size(), 40u) << "spread over the whole range";
    EXPECT_TRUE(std::ranges::any_of(seen, [](int n) { return n < 0; }));
    EXPECT_TRUE(std::ranges::any_of(seen, [](int n) { return n > 0; }));
}
