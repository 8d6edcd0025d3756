/*
 * Draws integers from one process-wide generator, seeded at its first use from the environment or
 * else from the system's random source.
 */
#include "framework/Common/RandomInt.h"

#include <cstdlib>
#include <random>

namespace OskUtils::Common {

namespace {
// OSK_RANDOM_SEED repeats a run's draws (scripted runs of the application).
uint64_t startSeed() {
    if (const char* seed = std::getenv("OSK_RANDOM_SEED"); seed && *seed) return std::strtoull(seed, nullptr, 10);
    return std::random_device{}();
}

std::mt19937_64& generator() {
    static std::mt19937_64 g{startSeed()};
    return g;
}
}  // namespace

int randomInt(int minInclusive, int maxExclusive) {
    // The distribution needs its lower bound not above its upper one. So (3, 6) draws 3, 4 or 5,
    // while (5, 5) returns 5 without consuming a draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator());
}

void setRandomSeed(uint64_t seed) { generator().seed(seed); }

}  // namespace OskUtils::Common
