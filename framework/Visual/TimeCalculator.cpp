/*
 * Converts distances to durations by proportion: with a reference of 2 units in 4 seconds, 3 units
 * take 3 * 4 / 2 = 6 seconds.
 */
#include "framework/Visual/TimeCalculator.h"

#include <stdexcept>

namespace OskUtils::Visual {

TimeCalculator::TimeCalculator(engine::Vector3 point1, engine::Vector3 point2, float t)
    : TimeCalculator(engine::Vector3::distance(point1, point2), t) {}

TimeCalculator::TimeCalculator(float d, float t) : distance(d), time(t) {
    // A zero distance would be a divisor in calcTime.
    if (distance == 0 || time == 0) throw std::invalid_argument("Distance and/or time cannot be 0");
}

float TimeCalculator::calcTime(engine::Vector3 point1, engine::Vector3 point2) const {
    return engine::Vector3::distance(point1, point2) * time / distance;
}

}  // namespace OskUtils::Visual
