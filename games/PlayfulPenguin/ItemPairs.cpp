/*
 * Keeps items 0 and 4 apart in both directions; other items get nullopt.
 */
#include "games/PlayfulPenguin/ItemPairs.h"

namespace ItemPairs {

std::optional<int> keptApartFrom(int item) {
    if (item == 0) return 4;
    if (item == 4) return 0;
    return std::nullopt;
}

}  // namespace ItemPairs
