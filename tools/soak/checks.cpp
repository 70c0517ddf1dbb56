// The ranges the status refresh (core/status.cpp) holds the player's and the enemy's values in.
#include <algorithm>
#include <string>

#include "soak/soak.h"
#include "state/game_state.h"

namespace holon {

std::string clamped_value_out_of_range(const GameState& s) {
  struct Range {
    const char* name;
    int32_t value, lo, hi;
  };
  const Range ranges[] = {
      {"my_maxhp", s.my_maxhp, 50, 999999999},
      {"my_maxmp", s.my_maxmp, 3, 99},
      {"my_hp", s.my_hp, 0, s.my_maxhp},
      {"my_mp", s.my_mp, 0, s.my_maxmp},
      {"my_lv", s.my_lv, 1, 1999},
      {"my_ark", s.my_ark, 0, 999999999},
      {"my_gold", s.my_gold, 0, 999999999},
      {"tenma", s.tenma, 0, 100},
      {"e_hp", s.e_hp, 0, std::max(0, s.e_maxhp)},
  };
  for (const Range& r : ranges) {
    if (r.value < r.lo || r.value > r.hi) {
      return std::string(r.name) + " " + std::to_string(r.value) + " not in " + std::to_string(r.lo) + ".." +
             std::to_string(r.hi);
    }
  }
  return {};
}

}  // namespace holon
