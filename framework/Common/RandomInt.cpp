#include "framework/Common/RandomInt.h"

#include <random>

namespace OskUtils::Common {

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}
}  // namespace

int randomInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator());
}

void setRandomSeed(uint64_t seed) { generator().seed(seed); }

}  // namespace OskUtils::Common
