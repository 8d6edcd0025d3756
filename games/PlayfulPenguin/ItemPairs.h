#pragma once
#include <optional>

// The penguin's items are numbered so that 2k and 2k + 1 belong together.
namespace ItemPairs {

// The item that belongs with `item`.
constexpr int partnerOf(int item) { return item % 2 == 0 ? item + 1 : item - 1; }

// Items 0 and 4 are both warm things to wear (the gloves and the socks), so either would
// pass for the other's partner: they are never offered together.
std::optional<int> keptApartFrom(int item);

}  // namespace ItemPairs
