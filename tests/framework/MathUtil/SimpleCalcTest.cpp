/*
 * Checks one exercise as a value: creating it, writing it as text, comparing it, finding its
 * carries and reading it back. Create() and FromString() both report through a return value and
 * fill an optional, which is left empty on refusal. Most tests run a table of cases, and the last
 * one writes and rereads random exercises to show that the two text directions agree.
 */
#include "framework/MathUtil/SimpleCalc.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ConsoleRecorder.h"
#include "tests/support/TestWorld.h"

using namespace OskUtils::MathUtil;
using engine::LogType;
using Parse = SimpleCalc::ParseResult;

namespace {
// Only for terms that can form an exercise: the optional is read even after a failed expectation,
// and it would then be empty.
SimpleCalc make(int a, int b, MathOperation op) {
    std::optional<SimpleCalc> calc;
    EXPECT_TRUE(SimpleCalc::Create(a, b, op, calc)) << a << " " << b;
    return *calc;
}
}  // namespace

TEST(SimpleCalc, WritesItsTextWithTheResultAndCanPutTheSecondTermFirst) {
    EXPECT_EQ(make(12, 7, MathOperation::ADDITION).ToString(), "12+7=19");
    // Only the text is swapped, and the result stays 19.
    EXPECT_EQ(make(12, 7, MathOperation::ADDITION).ToString(true), "7+12=19");
    EXPECT_EQ(make(12, 7, MathOperation::ADDITION).ToString(false), "12+7=19");
    EXPECT_EQ(make(9, 4, MathOperation::SUBTRACTION).ToString(), "9-4=5");
    EXPECT_EQ(make(3, 4, MathOperation::MULTIPLICATION).ToString(), "3*4=12");
    EXPECT_EQ(make(8, 2, MathOperation::DIVISION).ToString(), "8/2=4");
    EXPECT_EQ(make(-9, 2, MathOperation::ADDITION).FirstTerm(), -9);
    EXPECT_EQ(make(-9, 2, MathOperation::ADDITION).SecondTerm(), 2);
    EXPECT_EQ(make(-9, 2, MathOperation::ADDITION).operation(), MathOperation::ADDITION);
}

TEST(SimpleCalc, RefusesUnevenDivisionsDivisionsByZeroAndResultsBeyondAnInt) {
    struct Case {
        int a, b;
        MathOperation op;
        bool made;
    };
    // The limits matter on both sides: INT_MIN / -1 would be one more than INT_MAX, and 65536 *
    // 65536 is 2 to the power 32, which a 32-bit int cannot hold. INT_MAX + 0 still fits and is
    // made.
    for (const Case& c : {Case{7, 2, MathOperation::DIVISION, false}, Case{-7, 2, MathOperation::DIVISION, false},
                          Case{5, 0, MathOperation::DIVISION, false}, Case{0, 0, MathOperation::DIVISION, true},
                          Case{-8, 2, MathOperation::DIVISION, true}, Case{INT_MAX, 1, MathOperation::ADDITION, false},
                          Case{INT_MIN, 1, MathOperation::SUBTRACTION, false}, Case{INT_MIN, -1, MathOperation::DIVISION, false},
                          Case{65536, 65536, MathOperation::MULTIPLICATION, false}, Case{INT_MAX, 0, MathOperation::ADDITION, true}}) {
        // Starts filled, so the check below can tell a cleared optional from one left untouched.
        std::optional<SimpleCalc> calc = make(1, 1, MathOperation::ADDITION);
        EXPECT_EQ(SimpleCalc::Create(c.a, c.b, c.op, calc), c.made) << c.a << symbolOf(c.op) << c.b;
        EXPECT_EQ(calc.has_value(), c.made) << "a refusal leaves no exercise";
    }
    // 0/0 is accepted as an exercise with the result 0.
    EXPECT_EQ(make(0, 0, MathOperation::DIVISION).getResult(), 0);
    EXPECT_EQ(make(-8, 2, MathOperation::DIVISION).getResult(), -4);
}

TEST(SimpleCalc, IsEqualToAnotherExactlyWhenTheirTextsAreEqual) {
    std::optional<SimpleCalc> a = make(12, 7, MathOperation::ADDITION), same = make(12, 7, MathOperation::ADDITION);
    std::optional<SimpleCalc> swapped = make(7, 12, MathOperation::ADDITION), none, alsoNone;
    // The optionals themselves are compared: two empty ones are equal, and an empty one differs
    // from any filled one.
    EXPECT_TRUE(a == same);
    EXPECT_TRUE(a != swapped) << "12+7=19 and 7+12=19 differ";
    EXPECT_TRUE(none == alsoNone);
    EXPECT_TRUE(none != a);
    EXPECT_TRUE(a != none);
}

TEST(SimpleCalc, FindsTheCarryOrBorrowOfEachDigitPosition) {
    struct Case {
        int a, b;
        MathOperation op;
        std::vector<bool> pattern;
        bool has;
    };
    using enum MathOperation;
    // There is one entry for each digit of the longer term, highest first. In 100-1 the units
    // borrow, then the tens borrow in turn, and the hundreds have enough: {false, true, true}. The
    // length does not follow the result, as 95+17=112 gives two entries. In 5+123 the missing
    // digits count as zeros, and 0+0 has no digits and so an empty pattern.
    for (const Case& c : {Case{27, 15, ADDITION, {false, true}, true}, Case{42, 17, SUBTRACTION, {false, true}, true},
                          Case{23, 14, ADDITION, {false, false}, false}, Case{95, 17, ADDITION, {true, true}, true},
                          Case{3, 4, ADDITION, {false}, false}, Case{6, 5, ADDITION, {true}, true},
                          Case{5, 123, ADDITION, {false, false, false}, false}, Case{100, 1, SUBTRACTION, {false, true, true}, true},
                          Case{9, 4, SUBTRACTION, {false}, false}, Case{3, 5, SUBTRACTION, {true}, true},
                          Case{0, 0, ADDITION, {}, false}, Case{0, 7, ADDITION, {false}, false}, Case{-5, 8, ADDITION, {false}, false}}) {
        // Starts longer than any expected pattern, so leftover entries would show.
        std::vector<bool> pattern{true, true, true, true};
        EXPECT_EQ(make(c.a, c.b, c.op).HasTrecere(pattern), c.has) << c.a << symbolOf(c.op) << c.b;
        EXPECT_EQ(pattern, c.pattern) << c.a << symbolOf(c.op) << c.b;
    }
}

TEST(SimpleCalc, HasNoCarryPatternForMultiplicationOrDivisionAndSaysSo) {
    ConsoleRecorder console;
    for (MathOperation op : {MathOperation::MULTIPLICATION, MathOperation::DIVISION}) {
        std::vector<bool> pattern{true};
        // The answer is true although no pattern is given, so a caller cannot take true alone as a
        // found carry. Each call warns, hence two warnings.
        EXPECT_TRUE(make(8, 2, op).HasTrecere(pattern));
        EXPECT_TRUE(pattern.empty());
    }
    EXPECT_EQ(console.count(LogType::Warning, "trecere check not supported for division and multiplication."), 2);
}

TEST(SimpleCalc, ReadsATypedExerciseOrTellsWhatIsWrongWithIt) {
    struct Case {
        const char* text;
        Parse result;
        const char* read;  // the exercise's own text when read
    };
    // `x` and `:` are read as `*` and `/`, and leading zeros are dropped. A sign counts as an
    // operation, so negative numbers cannot be typed. In 99999999999+1=1 a term is too large for
    // an int, while in 2147483647+1=0 both terms fit and only their sum does not, so the failure
    // comes from creating the exercise. 7/2=3 fails there too: it is not rounded down.
    for (const Case& c : {
             Case{"12+7=19", Parse::SUCCES, "12+7=19"},
             Case{"12x3=36", Parse::SUCCES, "12*3=36"},
             Case{"8:2=4", Parse::SUCCES, "8/2=4"},
             Case{"9-4=5", Parse::SUCCES, "9-4=5"},
             Case{"0/0=0", Parse::SUCCES, "0/0=0"},
             Case{"007+1=8", Parse::SUCCES, "7+1=8"},
             Case{"8:2=5", Parse::WRONG_RESULT, nullptr},
             Case{"4-9=5", Parse::WRONG_RESULT, nullptr},
             Case{"5+-3=2", Parse::TO_MANY_OPERATIONS, nullptr},
             Case{"5+3", Parse::NO_EQUAL, nullptr},
             Case{"53=8", Parse::NO_OPERATION, nullptr},
             Case{"", Parse::NO_OPERATION, nullptr},
             Case{"5+=8", Parse::EMPTY_TERM, nullptr},
             Case{"+3=3", Parse::EMPTY_TERM, nullptr},
             Case{"5+3=", Parse::EMPTY_TERM, nullptr},
             Case{"8=5+3", Parse::EMPTY_TERM, nullptr},
             Case{"5+3=8=8", Parse::INVALID_TERM, nullptr},
             Case{"99999999999+1=1", Parse::INVALID_TERM, nullptr},
             Case{"5 + 3=8", Parse::INVALID_CHAR, nullptr},
             Case{"a+1=2", Parse::INVALID_CHAR, nullptr},
             Case{"5+3=8;", Parse::INVALID_CHAR, nullptr},
             Case{"7/2=3", Parse::CALC_CREATE_FAILD, nullptr},
             Case{"5/0=0", Parse::CALC_CREATE_FAILD, nullptr},
             Case{"2147483647+1=0", Parse::CALC_CREATE_FAILD, nullptr},
         }) {
        // Filled beforehand, so an unsuccessful read has to clear it.
        std::optional<SimpleCalc> value = make(1, 1, MathOperation::ADDITION);
        EXPECT_EQ(SimpleCalc::FromString(c.text, value), c.result) << c.text;
        if (c.read) {
            ASSERT_TRUE(value.has_value()) << c.text;
            EXPECT_EQ(value->ToString(), c.read);
        } else {
            EXPECT_FALSE(value.has_value()) << c.text << " gives no exercise";
        }
    }
    std::optional<SimpleCalc> product;
    SimpleCalc::FromString("12x3=36", product);
    EXPECT_EQ(product->operation(), MathOperation::MULTIPLICATION);
}

TEST(SimpleCalc, ReadsBackItsOwnTextUnlessTheResultIsNegative) {
    std::mt19937 random{unsigned(testSeed())};
    std::uniform_int_distribution<int> term(0, 999);
    for (int i = 0; i < 2000; ++i) {
        std::optional<SimpleCalc> calc, read;
        // Steps through the four operations in turn, which relies on their values being 0 to 3.
        auto op = MathOperation(i % 4);
        // The extra 1 keeps divisors between 1 and 1000. Uneven divisions are refused and skipped.
        if (!SimpleCalc::Create(term(random), term(random) + (op == MathOperation::DIVISION ? 1 : 0), op, calc)) continue;
        // The terms are never negative, so only a subtraction can go below zero. Its text, such as
        // 4-9=-5, then holds two minus signs and is refused.
        Parse expected = calc->getResult() < 0 ? Parse::TO_MANY_OPERATIONS : Parse::SUCCES;
        ASSERT_EQ(SimpleCalc::FromString(calc->ToString(), read), expected) << calc->ToString();
        if (expected != Parse::SUCCES) continue;
        EXPECT_TRUE(read == calc) << calc->ToString();
    }
}
