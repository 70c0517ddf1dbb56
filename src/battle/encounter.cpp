// Encounter set-up: the enemy, its computed values and drop, its entrance, the job effects at
// the start of a battle and the first move.
#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

// The enemy number of this battle. A slot without a name is replaced by a fresh ordinary slot
// of the current map, each substitute written into the hidden label `l`; after kDrawBound
// fruitless substitutes the last one is kept as a nameless enemy, so the battle still happens.
int32_t choose_enemy(Game& g, int32_t index) {
  GameState& s = g.s;
  const int32_t m = s.now_map;
  const int32_t r = rnd(g, 7);
  int32_t n;
  if (index != 0) {
    n = index;
    if (index % 10 == 7 || index % 10 == 8) s.extra_flag = true;
  } else {
    n = m * 10 + r;
    if (s.boss_flag) n = m * 10 + 9;
    if (s.extra_flag) n = rnd(g, 2) == 0 ? m * 10 + 7 : m * 10 + 8;
  }
  for (int k = 0; k < kDrawBound && at(s.enemy_name, n).empty(); ++k) {
    n = m * 10 + rnd(g, 7);
    g.f.l.caption = dec(n);
  }
  return n;
}

int32_t computed_exp(int32_t d) {
  if (d >= 10) return 90;
  if (d >= 4) return 50;
  if (d >= 2) return 20;
  if (d == 1) return 15;
  if (d == 0) return 9;
  if (d == -1) return 6;
  if (d == -2) return 5;
  return 3;
}

// A rare (200..299) or phantom (300..399) item for the drop: the item, or -1 when the player
// already owns it. Unchanged when the table holds no such item.
void roll_special_drop(Game& g, int32_t lo, int32_t hi) {
  if (auto j = draw_item(g, lo, hi)) g.s.e_item = at(g.s.my_item, *j) < 1 ? *j : -1;
}

void choose_drop(Game& g, int32_t n) {
  GameState& s = g.s;
  const int32_t fixed = at(s.enemy_item, n);
  if (fixed != 0) {
    s.e_item = fixed;
    if (s.e_item >= 100 && s.e_item <= 499 && at(s.my_item, s.e_item) >= 1) s.e_item = 0;
    return;
  }
  s.e_item = 0;
  const auto i = draw_item(g, INT32_MIN, 99);
  if (rnd(g, 2) == 0 && i) s.e_item = *i;
  const int32_t q = s.my_job == job::kExplorer ? 10 : 30;
  if (rnd(g, q) == 0) roll_special_drop(g, 200, 299);
  if (rnd(g, q * 3 + 10) == 0) roll_special_drop(g, 300, 399);
}

void fill_enemy(Game& g, int32_t n, bool rare) {
  GameState& s = g.s;
  const int32_t m = s.now_map;
  const int32_t map_lv = at(s.map_lv, m);
  const bool strong = s.boss_flag || s.extra_flag;

  s.e_no = n;
  s.e_name = at(s.enemy_name, n);
  if (s.extra_flag) s.e_name = "(Ex)" + s.e_name;
  s.e_st1 = 0;
  s.e_st2 = 0;
  s.e_element = at(s.enemy_element, n);

  s.e_lv = n / 3 + s.my_lv / 5 + map_lv;
  if (s.tenma >= 50 && s.e_element == 3) s.e_lv += (s.tenma - 50) / 5;
  if (s.tenma < 50 && s.e_element == 4) s.e_lv += (50 - s.tenma) / 5;
  if (s.boss_flag) s.e_lv = map_lv * 5 + 5;
  if (s.extra_flag) s.e_lv += m;
  if (rare) s.e_lv += 5;
  if (s.e_lv < 1) s.e_lv = 1;

  if (at(s.enemy_hp, n) != 0) {
    s.e_maxhp = at(s.enemy_hp, n);
  } else {
    s.e_maxhp = at(s.my_item, s.my_wepon) / 10 + n * 3 + s.e_lv * 4 + map_lv * 5 + s.my_lv * 2 - 2;
    if (strong) s.e_maxhp = s.e_maxhp * 2 + 20;
  }
  s.e_hp = s.e_maxhp;

  if (at(s.enemy_exp, n) != 0) {
    s.e_exp = at(s.enemy_exp, n);
  } else {
    s.e_exp = computed_exp(s.e_lv - s.my_lv);
    if (s.boss_flag) s.e_exp = 90;
    if (s.extra_flag) s.e_exp = 70;
    if (rare) s.e_exp = 50;
  }

  if (at(s.enemy_gold, n) != 0) {
    s.e_gold = at(s.enemy_gold, n);
  } else {
    s.e_gold = rnd(g, 10) + s.my_lv + 10;
    if (strong) s.e_gold *= 3;
  }

  choose_drop(g, n);
  s.e_learn = at(s.enemy_learn, n);
}

void show_enemy(Game& g, int32_t n, bool rare) {
  GameState& s = g.s;
  battle_map_cg(g);
  const std::string& picture = at(s.enemy_cg, n);
  if (!picture.empty()) battle_cg(g, picture);
  std::string text = s.e_name + SJ("が現れた!!");
  if (s.boss_flag) text = SJ("BOSS・") + s.e_name + SJ("が現れた!!");
  if (s.extra_flag) text = SJ("Extraエネミー・") + s.e_name + SJ("が現れた!!");
  if (rare) text = SJ("珍しい敵・") + s.e_name + SJ("が現れた!!");
  show_msg(g, text);
  g.f.e_state_box.visible = true;
  // Twice on purpose: the first refresh shows the new enemy as it was set up and clamps it, the
  // second shows it clamped.
  refresh_status(g);
  refresh_status(g);
  g.host.repaint();
}

void job_effects(Game& g) {
  GameState& s = g.s;
  switch (s.my_job) {
    case 11: s.my_st2 = st2::kReflectPhysical; break;
    case 18:
    case 29: s.my_hp = s.my_maxhp / 10 + 1; break;
    case 27:
      if (s.my_lv > s.e_lv) {
        flash(g, 17);
        show_msg(g, SJ("敵のHPを半減させた!!"));
        s.e_hp = s.e_maxhp / 2 + 1;
      }
      break;
    case 30:
      s.my_st1 = st1::kConfusion;
      s.my_st2 = st2::kAttackDouble;
      break;
    case 32:
      s.my_st1 = st1::kSleep;
      s.e_st1 = st1::kSleep;
      break;
    default: break;
  }
  refresh_status(g);
  g.host.repaint();
}

}  // namespace

void start_battle(Game& g, int32_t index) {
  GameState& s = g.s;
  const int32_t n = choose_enemy(g, index);
  const bool rare = n == s.now_map * 10 + 7;
  fill_enemy(g, n, rare);
  show_enemy(g, n, rare);
  job_effects(g);

  if (rnd(g, 10) != 0) {
    partner_turn(g);
  } else {
    show_msg(g, SJ("先手をとられた!!"));
    refresh_status(g);
    g.host.repaint();
    enemy_turn(g);
  }
  if (s.my_job == job::kLucifer) s.my_mp = 3;
}

}  // namespace holon
