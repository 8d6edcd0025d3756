/*
 * Keeps the drawn numbers in a list and beside it a count of those left. Blocking and unblocking
 * change the count only when the list changes, so the two stay in step.
 */
#include "framework/GameUtil/RandomizerRules/DefaultRandomRule.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace OskUtils::GameUtil::RandomizerRules {

namespace {
// max - min + 1 without overflow; a reversed range holds no numbers.
int countOf(int min, int max) {
    int64_t n = int64_t(max) - int64_t(min) + 1;
    // 3..7 gives 5 and 5..3 gives 0, while the full int range is capped at INT_MAX.
    return int(std::clamp<int64_t>(n, 0, INT_MAX));
}
}  // namespace

DefaultRandomRule::DefaultRandomRule(int min, int max) : nrLeft(countOf(min, max)), initialNrLeft(nrLeft) {}

bool DefaultRandomRule::IsBlocked(int arg) const { return std::ranges::find(asked, arg) != asked.end(); }

void DefaultRandomRule::addBlock(int arg) {
    if (IsBlocked(arg)) return;
    asked.push_back(arg);
    lastBlock = arg;
    --nrLeft;
}

void DefaultRandomRule::removeBlock(int arg) {
    auto it = std::ranges::find(asked, arg);
    if (it == asked.end()) return;
    asked.erase(it);
    ++nrLeft;
}

void DefaultRandomRule::Reset() {
    asked.clear();
    nrLeft = initialNrLeft;
}

}  // namespace OskUtils::GameUtil::RandomizerRules
