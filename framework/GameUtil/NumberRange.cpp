/*
 * Tests and lists the whole numbers between two ends that must differ. The ends may come in
 * descending order: getArray sorts them, while verify compares them as they stand, so 7 to 3
 * contains no number there.
 */
#include "framework/GameUtil/NumberRange.h"

#include <algorithm>
#include <cstdint>

#include "framework/Common/Exceptions.h"

namespace OskUtils::GameUtil {

NumberRange::NumberRange(int _min, int _max, std::string name) : nrMin(_min), nrMax(_max), _name(std::move(name)) {
    if (_min == _max) throw Common::ArgumentException("Minimum and maximum cannot be equal!");
}

bool NumberRange::verify(int nr, ComparisonMethod m) const {
    switch (m) {
        case ComparisonMethod::EQ_MIN_ONLY: return nrMin <= nr && nr < nrMax;
        case ComparisonMethod::EQ_MAX_ONLY: return nrMin < nr && nr <= nrMax;
        case ComparisonMethod::EQ_NONE: return nrMin < nr && nr < nrMax;
        case ComparisonMethod::EQ: return nrMin <= nr && nr <= nrMax;
    }
    throw Common::ArgumentException("Bad comparison method!", "m");
}

std::vector<int> NumberRange::getArray() const {
    // 64 bits keep the size from overflowing and let the counter step past `to`, which the loop
    // needs in order to end when that is the largest int.
    const int64_t from = std::min(nrMin, nrMax), to = std::max(nrMin, nrMax);
    std::vector<int> out;
    out.reserve(size_t(to - from + 1));
    for (int64_t n = from; n <= to; ++n) out.push_back(int(n));
    return out;
}

std::string NumberRange::ToString() const { return "[" + std::to_string(nrMin) + "-" + std::to_string(nrMax) + "]"; }

}  // namespace OskUtils::GameUtil
