/*
 * Checks NumberRange, a pair of int ends that can test a number, list its numbers, print itself
 * and be filled from scene data. The ends stay in the order given, which shows in the text form,
 * while the listing runs upwards either way. Equal ends are refused on construction, and an
 * unknown comparison method when verify is called.
 */
#include "framework/GameUtil/NumberRange.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/Common/Exceptions.h"

using OskUtils::GameUtil::NumberRange;
using Method = NumberRange::ComparisonMethod;

TEST(NumberRange, VerifiesWithTheEndsThatTheMethodIncludes) {
    const NumberRange range(3, 7);
    struct Case {
        int nr;
        Method m;
        bool inside;
    };
    // Both ends and a number inside or outside are tried, so a swapped or missing equality shows
    // up: 3 passes for EQ_MIN_ONLY and EQ, but fails for EQ_MAX_ONLY and EQ_NONE.
    const Case cases[] = {
        {3, Method::EQ_MIN_ONLY, true},  {7, Method::EQ_MIN_ONLY, false}, {5, Method::EQ_MIN_ONLY, true},
        {3, Method::EQ_MAX_ONLY, false}, {7, Method::EQ_MAX_ONLY, true},  {8, Method::EQ_MAX_ONLY, false},
        {3, Method::EQ_NONE, false},     {7, Method::EQ_NONE, false},     {4, Method::EQ_NONE, true},
        {3, Method::EQ, true},           {7, Method::EQ, true},           {2, Method::EQ, false},
        {8, Method::EQ, false},          {-5, Method::EQ_MIN_ONLY, false},
    };
    for (const Case& c : cases) EXPECT_EQ(range.verify(c.nr, c.m), c.inside) << c.nr << " method " << int(c.m);
}

TEST(NumberRange, RefusesAComparisonMethodOutsideTheFour) {
    try {
        // The cast makes a value that none of the named methods has, so verify must throw instead
        // of returning an answer, even though 5 lies inside the range.
        NumberRange(3, 7).verify(5, Method(4));
        FAIL() << "no error";
    } catch (const OskUtils::Common::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Bad comparison method!");
    }
}

TEST(NumberRange, RefusesEqualEnds) {
    try {
        NumberRange(4, 4, "same");
        FAIL() << "no error";
    } catch (const OskUtils::Common::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Minimum and maximum cannot be equal!");
    }
}

TEST(NumberRange, ListsEveryNumberAscendingWhicheverEndComesFirst) {
    EXPECT_EQ(NumberRange(3, 7).getArray(), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(NumberRange(7, 3).getArray(), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(NumberRange(-1, 1).getArray(), (std::vector<int>{-1, 0, 1}));
}

TEST(NumberRange, WritesItselfWithItsEndsInOrderGiven) {
    EXPECT_EQ(NumberRange(3, 7).ToString(), "[3-7]");
    EXPECT_EQ(NumberRange(7, 3).ToString(), "[7-3]");
}

TEST(NumberRange, DefaultsToZeroToOneUnnamedAndKeepsAGivenName) {
    NumberRange plain;
    EXPECT_EQ(plain.min(), 0);
    EXPECT_EQ(plain.max(), 1);
    EXPECT_EQ(plain.name(), "unnamed");
    EXPECT_EQ(NumberRange(1, 5).name(), "unnamed");
    NumberRange named(1, 5, "operands");
    EXPECT_EQ(named.name(), "operands");
    named.setName("results");
    EXPECT_EQ(named._name, "results");
}

TEST(NumberRange, IsReadFromSceneDataByItsFieldNames) {
    NumberRange range;
    engine::ReadContext ctx;
    ctx.file = "scenes/Test.json";
    // The JSON keys must match the registered field names, underscore included. Reading goes
    // straight into an existing object, here one that held the defaults 0, 1 and "unnamed".
    engine::readFields(engine::fieldsOf<NumberRange>(), engine::Json::parse(R"({"nrMin": 2, "nrMax": 9, "_name": "first"})"), &range, ctx);
    EXPECT_EQ(ctx.errors, 0);
    EXPECT_EQ(range.ToString(), "[2-9]");
    EXPECT_EQ(range.name(), "first");
}
