#pragma once
#include <cstdint>

namespace OskUtils::Common {

// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
// Main thread only.
int randomInt(int minInclusive, int maxExclusive);
// Makes the following draws repeat (tests).
void setRandomSeed(uint64_t seed);

}  // namespace OskUtils::Common
