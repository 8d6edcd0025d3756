/*
 * Checks the conversion of distances into times at the constant speed of a reference movement,
 * given either as a distance or as two points.
 */
#include "framework/Visual/TimeCalculator.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace OskUtils::Visual;
using engine::Vector3;

TEST(TimeCalculator, KeepsTheSpeedOfItsReferenceMovement) {
    TimeCalculator byDistance(2, 1);
    // The points are 2 apart, so both calculators have speed 2: a distance of 6 takes 3, and the
    // 3-4-5 line takes 5 / 2 = 2.5.
    TimeCalculator byPoints(Vector3{1, 1, 0}, Vector3{1, 3, 0}, 1);
    for (const TimeCalculator& c : {byDistance, byPoints}) {
        EXPECT_FLOAT_EQ(c.Distance(), 2);
        EXPECT_FLOAT_EQ(c.Time(), 1);
        EXPECT_FLOAT_EQ(c.calcTime(1), 0.5f);
        EXPECT_FLOAT_EQ(c.calcTime(6), 3);
        EXPECT_FLOAT_EQ(c.calcTime(Vector3{0, 0, 0}, Vector3{3, 4, 0}), 2.5f);
    }
}

TEST(TimeCalculator, RefusesAZeroDistanceOrTime) {
    auto message = [](auto make) {
        try {
            make();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        // Both returns must be std::string, since the lambda's return type is deduced from them.
        return std::string("no error");
    };
    EXPECT_EQ(message([] { TimeCalculator(0, 1); }), "Distance and/or time cannot be 0");
    EXPECT_EQ(message([] { TimeCalculator(3, 0); }), "Distance and/or time cannot be 0");
    EXPECT_EQ(message([] { TimeCalculator(Vector3{1, 2, 0}, Vector3{1, 2, 0}, 1); }), "Distance and/or time cannot be 0");
}
