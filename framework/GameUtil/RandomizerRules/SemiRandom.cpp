#include "framework/GameUtil/RandomizerRules/SemiRandom.h"

namespace OskUtils::GameUtil::RandomizerRules {

// Keeps the lower end for rangeMin; blocking does not consult it.
SemiRandom::SemiRandom(int min_, int) : min(min_) {}

}  // namespace OskUtils::GameUtil::RandomizerRules
