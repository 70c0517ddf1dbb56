// The ranges that loaded numbers must lie in. A value outside its range is one the game can never
// produce there (or one that would index outside a table); it stops the load with the range error
// naming the file, the line, the value and the range, like any failed load.
// The save's ranges are the table of save_data.cpp; the master and town values are here. Every
// other master and town number is accepted as is: the rules give each value a meaning.
#pragma once

#include <climits>
#include <cstdint>

#include "form/game_error.h"
#include "form/line_list.h"
#include "state/game_state.h"

namespace holon {

struct Range {
  int32_t lo = INT32_MIN, hi = INT32_MAX;
  bool holds(int32_t v) const { return v >= lo && v <= hi; }
};

inline constexpr Range kAny{};
inline constexpr Range kFrom0{0, INT32_MAX};

// enemy.dat, line 4: the fixed drop, an item index; 0 = drawn at the encounter, -1 = none.
inline constexpr Range kEnemyItem{-1, kItems - 1};
// enemy.dat, line 5: 0 = nothing, 1..99 a magic, 100 nothing, 101.. a special skill + 100 (its
// table holds 255 skills).
inline constexpr Range kEnemyLearn{0, 100 + kMagics - 1};
// item.dat, line 3 of a rebirth stone (kind 299): the job it gives, an index of the job table.
inline constexpr Range kStoneJob{0, kJobNames - 1};
// dougu.dat, line 2r: the item offered, an item index (0 = no offer).
inline constexpr Range kDouguItem{0, kItems - 1};

// Line i of a loaded list as an integer in `r`; the range error names the list's file otherwise.
inline int32_t get_in_range(const LineList& list, int32_t i, Range r) {
  const int32_t v = list.get_int(i);
  if (!r.holds(v)) throw err_out_of_range(list.file().string(), i, v, r.lo, r.hi);
  return v;
}

}  // namespace holon
