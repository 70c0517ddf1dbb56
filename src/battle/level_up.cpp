// Level-up: one level per call once the experience bar is full.
#include "battle/battle.h"
#include "core/core.h"
#include "core/game.h"
#include "text/sjis.h"

namespace holon {
namespace {

// A job bonus of one point: `first` says whether its message opens a new message or adds a line.
void bonus(Game& g, bool first, const std::string& text, int32_t& value) {
  if (first) show_msg(g, text);
  else add_msg(g, text);
  value += 1;
  refresh_status(g);
}

}  // namespace

void level_up(Game& g) {
  GameState& s = g.s;
  if (s.my_exp < 100) return;
  s.my_exp = 0;
  s.my_lv += 1;
  show_msg(g, SJ("レベルアップ!!"));

  const int32_t hp = rnd(g, 5) + 3 + s.die_bonus;
  add_msg(g, SJ("最大HPが") + dec(hp) + SJ("上がった!"));
  s.my_maxhp += hp;
  refresh_status(g);
  const int32_t atk = rnd(g, 2);
  if (atk >= 1) {
    add_msg(g, SJ("攻撃力が") + dec(atk) + SJ("上がった!"));
    s.my_at += atk;
    refresh_status(g);
  }
  const int32_t chi = rnd(g, 2);
  if (chi >= 1) {
    add_msg(g, SJ("知力が") + dec(chi) + SJ("上がった!"));
    s.my_chi += chi;
    refresh_status(g);
  }

  switch (s.my_job) {
    case 24:
      if (rnd(g, 3) == 0) bonus(g, true, SJ("最大MPが1上がった!"), s.my_maxmp);
      break;
    case 28: bonus(g, true, SJ("【夢】が1上がった!"), s.yume); break;
    case 29:
      bonus(g, true, SJ("【気高さ】が1上がった!"), s.kedakasa);
      bonus(g, false, SJ("【忠誠】が1上がった!"), s.tyusei);
      bonus(g, false, SJ("【痛み】が1上がった!"), s.itami);
      bonus(g, false, SJ("【防御力】が1上がった!"), s.my_def);
      break;
    default: break;
  }
}

}  // namespace holon
