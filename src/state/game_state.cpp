/*
 * Sets the starting values of the game state and changes item counts. A constructed state has
 * mostly zeros and empty texts; reset_state gives it the values of a new game.
 */
#include "state/game_state.h"

#include "text/sjis.h"

namespace holon {

GameState::GameState() {
  suki_name = SJ("ホロン");
  rank_name = SJ("見習戦士");
  nakama_odds = 0;
}

// Touches the player's values only: the enemy, the master tables and the story page stay as they
// are.
void reset_state(GameState& s) {
  s.my_name = SJ("クレイジー");
  s.my_lv = 1;
  s.my_hp = 50;
  s.my_mp = 0;
  s.my_exp = 0;
  s.my_maxhp = 50;
  s.my_maxmp = 3;
  s.my_gold = 0;
  s.now_map = 0;
  s.my_ark = 10;
  s.my_flag12 = 0;
  s.my_tochi = 0;
  s.my_item.fill(0);
  s.my_item_a.fill(0);
  s.my_magic.fill(0);
  s.my_extra.fill(0);
  s.my_waza.fill(0);
  s.map_clear.fill(0);
  // Must follow the fills, which would wipe these first entries again.
  s.my_magic[0] = 1;
  s.my_extra[0] = 1;
  s.my_job_exp.fill(0);
  s.my_job = s.my_st1 = s.my_st2 = 0;
  s.my_wepon = s.my_manto = 0;
  s.my_at = s.my_chi = s.my_def = 0;
  s.my_nakama = 0;
  s.walk_count = s.die_count = s.play_time = 0;
  s.kagaku = s.yasei = s.yume = s.mu = s.tyusei = s.kedakasa = s.itami = s.kami = 0;
  s.point = 0;
  s.tenma = 50;
}

void add_item(GameState& s, int32_t i, int32_t n, int32_t cap) {
  int32_t* c = cell(s.my_item, i);
  if (!c) return;
  *c += n;
  // The cap applies to the sum: 98 plus 3 gives 101, stored as 99.
  if (cap >= 0 && *c > cap) *c = cap;
}

}  // namespace holon
