/*
 * Loads generators from scene text, configures them and checks the exercises they draw against
 * ranges, carry rules and the memory of earlier draws. Configure() must succeed before
 * GenerateCalc() gives anything, and a draw that finds no exercise returns an empty optional. Many
 * tests draw hundreds of times from a seeded random source, while others narrow each range to one
 * number so that the outcome is known. The last tests cover GenerateCloseNumbers(), which is
 * static and needs no scene.
 */
#include "framework/MathUtil/SimpleCalcGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "framework/Common/Exceptions.h"
#include "framework/Common/RandomInt.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::MathUtil;
using engine::LogType;
using OskUtils::GameUtil::NumberRange;

namespace {
struct CalcGenerator : ::testing::Test {
    TestWorld t;
    // Seeded before any draw, so a run can be repeated with the same seed.
    CalcGenerator() { OskUtils::Common::setRandomSeed(testSeed()); }

    // A generator with the scene fields given (a JSON object's inside).
    SimpleCalcGenerator& make(const std::string& fields) {
        // The component is taken from the loaded root and not found by name, because a test may
        // load several objects called "Gen". The world owns it.
        auto roots = t.loadSceneText(R"({"objects": [{"name": "Gen", "components": [{"type": "SimpleCalcGenerator", "fields": {)" + fields +
                                     "}}]}]}");
        return *roots.at(0)->getComponent<SimpleCalcGenerator>();
    }
    // Gives fields without outer braces, so other fields can be put in front as long as they end
    // in a comma.
    static std::string ranges(int a0, int a1, int b0, int b1, int r0, int r1) {
        auto range = [](int lo, int hi) { return R"({"nrMin": )" + std::to_string(lo) + R"(, "nrMax": )" + std::to_string(hi) + "}"; };
        return R"("firstTermRange": )" + range(a0, a1) + R"(, "secondTermRange": )" + range(b0, b1) + R"(, "resultRange": )" + range(r0, r1);
    }
    // Stops at the first empty draw, so the list may be shorter than `count`. A test that depends
    // on the number has to check the size.
    std::vector<SimpleCalc> draw(SimpleCalcGenerator& g, int count, bool remember = false) {
        std::vector<SimpleCalc> out;
        for (int i = 0; i < count; ++i) {
            std::optional<SimpleCalc> c = g.GenerateCalc(remember);
            if (!c) break;
            out.push_back(*c);
        }
        return out;
    }
};
}  // namespace

TEST_F(CalcGenerator, RefusesEveryFaultyConfigurationWithItsOwnMessage) {
    struct Case {
        std::string fields;
        std::string error;
    };
    // The largest result is 99, two digits, so a matching carry pattern has two entries.
    const std::string r = ranges(0, 9, 0, 9, 0, 99);
    // The cases also fix the order of the checks. With specialTrecereCheck alone, the missing
    // mustHaveTrecere is reported before the missing parameters. Parameters left out or null count
    // as undefined, but an empty list is defined and fails on its length, 0 against 2. Raising the
    // largest result from 99 to 100 makes the needed length 3.
    for (const Case& c : {
             Case{R"("useAddition": false, )" + r, "Invalid configuration, no operations where selected!"},
             Case{R"("canHaveTrecere": false, "mustHaveTrecere": true, )" + r,
                  "Invalid configuration, mustHaveTrecere means canHaveTrecere must be true."},
             Case{R"("canHaveTrecere": false, "specialTrecereCheck": true, )" + r,
                  "Invalid configuration, canHaveTrecere must be true if specialTrecereCheckParams is true."},
             Case{R"("specialTrecereCheckParams": [false, true], )" + r,
                  "Invalid configuration, specialTrecereCheck must be true if specialTrecereCheckParams is defined."},
             Case{R"("specialTrecereCheck": true, "specialTrecereCheckParams": [false, true], )" + r,
                  "Invalid configuration, witch specialTrecereCheck mustHaveTrecere must be true."},
             Case{R"("specialTrecereCheck": true, )" + r, "Invalid configuration, witch specialTrecereCheck mustHaveTrecere must be true."},
             Case{R"("specialTrecereCheck": true, "mustHaveTrecere": true, )" + r,
                  "Invalid configuration, canHaveTrecere must be true if specialTrecereCheckParams is true."},
             Case{R"("specialTrecereCheck": true, "mustHaveTrecere": true, "specialTrecereCheckParams": null, )" + r,
                  "Invalid configuration, canHaveTrecere must be true if specialTrecereCheckParams is true."},
             Case{R"("specialTrecereCheck": true, "mustHaveTrecere": true, "specialTrecereCheckParams": [], )" + r,
                  "Invalid configuration, specialTrecereCheckParams length must match the maximum number of digits of a possible result. (0!=2)"},
             Case{R"("specialTrecereCheck": true, "mustHaveTrecere": true, "specialTrecereCheckParams": [false, true], )" +
                      ranges(0, 99, 0, 99, 0, 100),
                  "Invalid configuration, specialTrecereCheckParams length must match the maximum number of digits of a possible result. (2!=3)"},
             Case{R"("specialTrecereCheck": true, "mustHaveTrecere": true, "specialTrecereCheckParams": [false, false], )" + r,
                  "Invalid configuration: At least one element in specialTrecereCheckParams must be true!"},
         }) {
        SimpleCalcGenerator& g = make(c.fields);
        // A new recorder for each case, made after loading, counts only what this configuration
        // logs.
        ConsoleRecorder console;
        g.Configure();
        EXPECT_FALSE(g.configured) << c.fields;
        // Both counts are 1, so the wanted message is the only error: checking stops at the first
        // fault.
        EXPECT_EQ(console.count(LogType::Error), 1) << c.fields;
        EXPECT_EQ(console.count(LogType::Error, c.error), 1) << c.fields << "\nwanted: " << c.error;
        EXPECT_FALSE(g.GenerateCalc(false).has_value());
        EXPECT_EQ(console.count(LogType::Error, "Must call Configure before generating any calculations!"), 1);
    }
}

TEST_F(CalcGenerator, WarnsThatProductsAndQuotientsAreNotCheckedForCarries) {
    // Addition is on unless switched off, so it appears in the operations beside multiplication.
    SimpleCalcGenerator& g = make(R"("useMultiplication": true, )" + ranges(1, 9, 1, 9, 0, 81));
    g.Configure();
    EXPECT_TRUE(g.configured);
    EXPECT_EQ(t.console.count(LogType::Warning, "Trecere check will not be performed for division and/or multiplication."), 1);
    EXPECT_EQ(g.operations, (std::vector{MathOperation::ADDITION, MathOperation::MULTIPLICATION}));
}

TEST_F(CalcGenerator, WithoutCarriesAndAResultUpToTenNeverGivesSixPlusFive) {
    // 6+5=11 is barred twice: its units carry, and 11 is above the largest result.
    SimpleCalcGenerator& g = make(R"("canHaveTrecere": false, )" + ranges(0, 9, 0, 9, 0, 10));
    g.Configure();
    std::set<std::string> seen;
    for (const SimpleCalc& c : draw(g, 400)) {
        std::vector<bool> pattern;
        EXPECT_FALSE(c.HasTrecere(pattern)) << c.ToString();
        EXPECT_LE(c.getResult(), 10) << c.ToString();
        seen.insert(c.ToString());
    }
    EXPECT_EQ(seen.count("6+5=11"), 0u);
    EXPECT_EQ(seen.count("3+4=7"), 1u) << "one of the 27 possible exercises, drawn 400 times";
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST_F(CalcGenerator, AChosenCarryPatternGivesOnlyACarryOutOfTheUnits) {
    // The pattern is written from the highest digit down, so [false, true] asks for a carry out of
    // the units and none out of the tens. 27+15=42 fits: 7+5 carries, while 2+1+1=4 does not.
    SimpleCalcGenerator& g = make(R"("mustHaveTrecere": true, "specialTrecereCheck": true, "specialTrecereCheckParams": [false, true], )" +
                                  ranges(0, 99, 0, 99, 0, 99));
    g.Configure();
    ASSERT_TRUE(g.configured);
    std::vector<SimpleCalc> calcs = draw(g, 200);
    // Without this check an empty list would pass the loop below.
    ASSERT_EQ(calcs.size(), 200u);
    for (const SimpleCalc& c : calcs) {
        EXPECT_GT(c.FirstTerm() % 10 + c.SecondTerm() % 10, 9) << c.ToString();
        EXPECT_LE(c.getResult(), 99) << c.ToString() << ": nothing carried out of the tens";
    }
}

TEST_F(CalcGenerator, APatternLongerThanTheParametersEndsTheGeneration) {
    // The result range of one digit passes the configuration; a first term of three digits does not fit.
    SimpleCalcGenerator& g = make(R"("useAddition": false, "useSubstraction": true, "mustHaveTrecere": true, "specialTrecereCheck": true,
                                     "specialTrecereCheckParams": [true], )" +
                                  ranges(100, 100, 99, 99, -9, 9));
    // The pattern length is checked against the result range, where 9 has one digit. The only
    // possible exercise, 100-99=1, has three digit positions, so the mismatch appears only while
    // drawing.
    g.Configure();
    ASSERT_TRUE(g.configured);
    EXPECT_FALSE(g.GenerateCalc(false).has_value());
    EXPECT_EQ(t.console.count(LogType::Error, "Somethign went wrong, did trecere check for 3 but only 1 are defined in specialTrecereCheckParams"), 1);
    // The draw gives up at the first mismatch and does not use up its attempts.
    EXPECT_EQ(t.console.count(LogType::Error, "MAX_GEN_ITTERATIONS"), 0);
}

TEST_F(CalcGenerator, RememberedSumsBlockTheirSwappedTwinButDifferencesDoNot) {
    // Each range holds a single number, so the draw can only be 3+4.
    SimpleCalcGenerator& g = make(ranges(3, 3, 4, 4, -10, 10));
    g.Configure();
    ASSERT_EQ(g.GenerateCalc(true)->ToString(), "3+4=7");
    g.firstTermRange.nrMin = g.firstTermRange.nrMax = 4;
    g.secondTermRange.nrMin = g.secondTermRange.nrMax = 3;
    // Configuring again takes in the new ranges but keeps the list of remembered exercises, as the
    // last check shows.
    g.Configure();
    // Each attempt can only give 4+3=7 again, so the draw runs into its attempt limit.
    EXPECT_FALSE(g.GenerateCalc(true).has_value()) << "4+3=7 was remembered with 3+4=7";
    EXPECT_EQ(t.console.count(LogType::Error, "MAX_GEN_ITTERATIONS reached, invalid config?"), 1);

    g.useAddition = false;
    g.useSubstraction = true;
    g.firstTermRange.nrMin = g.firstTermRange.nrMax = 9;
    g.secondTermRange.nrMin = g.secondTermRange.nrMax = 4;
    g.Configure();
    EXPECT_EQ(g.GenerateCalc(true)->ToString(), "9-4=5");
    g.firstTermRange.nrMin = g.firstTermRange.nrMax = 4;
    g.secondTermRange.nrMin = g.secondTermRange.nrMax = 9;
    g.Configure();
    ASSERT_TRUE(g.GenerateCalc(true).has_value()) << "9-4=5 does not block 4-9";
    // A remembered sum is stored in both orders, a difference only as drawn. The refused draw
    // added nothing.
    EXPECT_EQ(g.generated, (std::vector<std::string>{"3+4=7", "4+3=7", "9-4=5", "4-9=-5"}));
}

TEST_F(CalcGenerator, ANoRepeatDrawGivesEveryExerciseOnceAndThenNothing) {
    // Three values for each term make 9 ordered pairs. The 3 doubles and 3 mixed pairs leave 6
    // exercises once the order is ignored.
    SimpleCalcGenerator& g = make(ranges(0, 2, 0, 2, 0, 4));
    g.Configure();
    // Asks for more than there are, so the seventh draw fails and ends the list.
    std::vector<SimpleCalc> calcs = draw(g, 10, true);
    std::set<std::string> pairs;
    // The smaller term is written first, so 1+2 and 2+1 would both become "12" and a repeat would
    // shrink the set.
    for (const SimpleCalc& c : calcs) pairs.insert(std::to_string(std::min(c.FirstTerm(), c.SecondTerm())) + std::to_string(std::max(c.FirstTerm(), c.SecondTerm())));
    EXPECT_EQ(calcs.size(), 6u) << "0+0, 0+1, 0+2, 1+1, 1+2, 2+2, each in one order";
    EXPECT_EQ(pairs.size(), 6u);
    EXPECT_EQ(t.console.count(LogType::Error, "MAX_GEN_ITTERATIONS reached, invalid config?"), 1);
    EXPECT_FALSE(g.GenerateCalc(true).has_value()) << "it stays exhausted";
    // Every exercise is already on the list, so a result here shows that the list is not consulted
    // when `remember` is false.
    EXPECT_TRUE(g.GenerateCalc(false).has_value()) << "a draw that does not remember still finds one";
}

TEST_F(CalcGenerator, DividesOnlyEvenlyAndMayShowProductsEitherWayRound) {
    // canHaveTrecere is false, yet quotients are still drawn: the carry rule does not filter them.
    SimpleCalcGenerator& g = make(R"("useAddition": false, "useDivision": true, "canHaveTrecere": false, )" + ranges(0, 9, 0, 9, 0, 9));
    g.Configure();
    bool sawZeroByZero = false;
    for (const SimpleCalc& c : draw(g, 300)) {
        ASSERT_EQ(c.operation(), MathOperation::DIVISION);
        // A zero divisor is allowed only as 0/0. It needs its own branch, since the remainder by
        // zero is undefined in C++.
        if (c.SecondTerm() == 0) EXPECT_EQ(c.FirstTerm(), 0) << c.ToString();
        else EXPECT_EQ(c.FirstTerm() % c.SecondTerm(), 0) << c.ToString();
        sawZeroByZero |= c.ToString() == "0/0=0";
    }
    EXPECT_TRUE(sawZeroByZero);

    // With the terms fixed at 2 and 3, a second text can only come from swapping them.
    SimpleCalcGenerator& p = make(R"("useAddition": false, "useMultiplication": true, )" + ranges(2, 2, 3, 3, 0, 9));
    p.Configure();
    std::set<std::string> shown;
    for (const SimpleCalc& c : draw(p, 60)) shown.insert(c.ToString());
    EXPECT_EQ(shown, (std::set<std::string>{"2*3=6", "3*2=6"}));
    // Takes effect without another Configure(), so the flag is read while drawing.
    p.multiplicationCanInvertTerms = false;
    shown.clear();
    for (const SimpleCalc& c : draw(p, 60)) shown.insert(c.ToString());
    EXPECT_EQ(shown, (std::set<std::string>{"2*3=6"}));
}

TEST_F(CalcGenerator, DrawsNoTermTwiceInARow) {
    SimpleCalcGenerator& g = make(ranges(0, 9, 0, 9, 0, 18));
    g.Configure();
    std::vector<SimpleCalc> calcs = draw(g, 200);
    // Only the first term is compared with its predecessor; the second may repeat.
    for (size_t i = 1; i < calcs.size(); ++i) EXPECT_NE(calcs[i].FirstTerm(), calcs[i - 1].FirstTerm()) << i;
}

TEST(CloseNumbers, AreDifferentNearbyNumbersInTheRangeButNeverTheAnswer) {
    OskUtils::Common::setRandomSeed(testSeed());
    for (int round = 0; round < 200; ++round) {
        // Three numbers around 5 stay within a distance of three, hence the bounds 2 and 8 below,
        // although the range reaches from 0 to 10.
        std::vector<int> near = SimpleCalcGenerator::GenerateCloseNumbers(5, 0, 10, 3);
        ASSERT_EQ(near.size(), 3u);
        EXPECT_EQ(std::set<int>(near.begin(), near.end()).size(), 3u);
        for (int n : near) {
            EXPECT_NE(n, 5);
            EXPECT_GE(n, 2);
            EXPECT_LE(n, 8);
        }
    }
    // Nothing lies below 0 in this range, so 1, 2 and 3 are the only candidates. They are sorted
    // because their order is not part of the promise.
    std::vector<int> atTheEdge = SimpleCalcGenerator::GenerateCloseNumbers(0, NumberRange(0, 3), 3);
    std::ranges::sort(atTheEdge);
    EXPECT_EQ(atTheEdge, (std::vector{1, 2, 3})) << "all on the side with room";
}

TEST(CloseNumbers, RefuseRequestsThatCannotBeMet) {
    struct Case {
        int original, min, max, count;
        const char* message;
    };
    // In the third case the range 3 to 7 holds only four numbers besides 5, so five different ones
    // cannot be found. In the last, 11 lies outside 0 to 10.
    for (const Case& c : {Case{5, 0, 10, 1, "Invalid value for count, must be greater than 2"},
                          Case{5, 10, 0, 3, "min cannot be smaller than max"},
                          Case{5, 3, 7, 5, "count cannot be smaller than the difference between min and max"},
                          Case{11, 0, 10, 3, "Original number isnt in the given range, this can/will caouse an infinte loop!"}}) {
        try {
            SimpleCalcGenerator::GenerateCloseNumbers(c.original, c.min, c.max, c.count);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << c.message;
        } catch (const OskUtils::Common::ArgumentException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}
