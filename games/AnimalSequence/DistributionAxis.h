#pragma once
#include <array>
#include <cstdint>
#include <utility>

// The axis along which objects are spread out.
enum class DistributionAxis : int32_t {
    X = 0,
    Y = 1,
};

inline const std::array<std::pair<const char*, DistributionAxis>, 2>& enumEntries(DistributionAxis) {
    static const std::array<std::pair<const char*, DistributionAxis>, 2> e = {
        {{"X", DistributionAxis::X}, {"Y", DistributionAxis::Y}}};
    return e;
}
