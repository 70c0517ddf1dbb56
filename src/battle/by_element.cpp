/*
 * Turns the enemy's element into a bit and tests it against two masks to scale a power, flashing
 * on a match.
 */
#include "battle/by_element.h"

#include "battle/battle.h"
#include "core/game.h"

namespace holon {

int32_t by_element(Game& g, int32_t p, unsigned up, int32_t mul, unsigned down, int32_t div) {
  const int32_t e = g.s.e_element;
  if (e < 0 || e > 4) return p;
  // Tested first, so an element in both masks divides.
  if (down & E(e)) {
    flash(g, 11);
    return p / div;
  }
  if (up & E(e)) {
    flash(g, 10);
    return p * mul;
  }
  return p;
}

}  // namespace holon
