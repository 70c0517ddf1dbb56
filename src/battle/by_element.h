// The element test the magic and skill effects share.
#pragma once

#include <cstdint>

namespace holon {

struct Game;

// Elements as bit masks: E(1) | E(2) stands for elements 1 and 2.
constexpr unsigned E(int element) { return 1u << element; }

// Power `p` against the enemy's element: an element of `up` multiplies it by `mul` with
// "効果UP!!", one of `down` divides it by `div` with "効果DOWN!!"; any other leaves it.
int32_t by_element(Game& g, int32_t p, unsigned up, int32_t mul, unsigned down, int32_t div);

}  // namespace holon
