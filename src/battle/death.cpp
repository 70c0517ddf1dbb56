// Death: the phoenix, the price of dying, and the keepsakes from hell.
#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

constexpr int32_t kDeathKeepsake = 211;  // after a thousand deaths
constexpr int32_t kTimeKeepsake = 224;  // after 5000 units of play time

// The keepsake `item` comes back from hell once `counter` has reached `limit`; the counter is
// held at the limit at that moment.
void keepsake(Game& g, int32_t& counter, int32_t limit, int32_t item) {
  GameState& s = g.s;
  if (counter < limit || at(s.my_item, item) != 0) return;
  counter = limit;
  if (int32_t* c = cell(s.my_item, item)) *c = 1;
  show_msg(g, SJ("なんと") + at(s.item_name, item) + SJ("を地獄より持ち帰った。"));
}

}  // namespace

void death_check(Game& g) {
  GameState& s = g.s;
  if (s.my_hp >= 1) return;
  if (s.my_job == job::kPhoenix && rnd(g, 2) == 0) {
    show_msg(g, SJ("なんと") + s.my_name + SJ("は死んでしまった...."));
    add_msg(g, SJ("ゴゴゴゴゴ････"));
    add_msg(g, SJ("なんとフェニックスの力によって復活した!!"));
    s.my_hp = s.my_maxhp / 5;
    return;
  }
  s.die_count += 1;
  refresh_status(g);
  s.die_bonus += 1;
  if (s.die_bonus > 99) s.die_bonus = 99;
  s.my_st1 = 0;
  s.my_st2 = 0;
  battle_cg(g, "blood.bmp");
  show_msg(g, SJ("なんと") + s.my_name + SJ("は死んでしまった...."));
  if (s.my_job != job::kGoldenKing) {
    show_msg(g, SJ("お金が半分になってしまった...."));
    s.my_gold /= 2;
    refresh_status(g);
  }
  add_msg(g, SJ("Arkが半分になってしまった...."));
  s.my_ark /= 2;
  refresh_status(g);
  if (rnd(g, 10) == 0) s.tenma -= 1;
  refresh_status(g);
  end_battle(g);
  keepsake(g, s.die_count, 1000, kDeathKeepsake);
  keepsake(g, s.play_time, 5000, kTimeKeepsake);
}

}  // namespace holon
