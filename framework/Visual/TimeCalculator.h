#pragma once
#include "engine/Core/Math.h"
#include "engine/Scene/Fields.h"

namespace OskUtils::Visual {

// A reference movement (a distance covered in a time) that turns other distances into
// durations at the same speed, so that short and long moves look equally fast.
class TimeCalculator {
public:
    float distance = 1;
    float time = 1;

    static void reflect(engine::Fields<TimeCalculator>& f) {
        f.field("distance", &TimeCalculator::distance).field("time", &TimeCalculator::time);
    }

    TimeCalculator() = default;
    // Both throw std::invalid_argument "Distance and/or time cannot be 0".
    TimeCalculator(engine::Vector3 point1, engine::Vector3 point2, float time);
    TimeCalculator(float distance, float time);

    float Distance() const { return distance; }
    float Time() const { return time; }

    float calcTime(engine::Vector3 point1, engine::Vector3 point2) const;
    float calcTime(float newDistance) const { return time * newDistance / distance; }
};

}  // namespace OskUtils::Visual
