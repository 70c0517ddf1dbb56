// The player's commands "でこぴん", "何もしない", "にげる", and the end of every battle.
#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

void hide_commands(Game& g) {
  g.f.list_box.visible = false;
  g.f.battle_com.visible = false;
  g.host.repaint();
}

// The flick's power: 5, growing as the HP falls for job 17.
int32_t flick_power(const GameState& s) {
  // The steps add up, because each passed threshold raises the result of the one before. With 10
  // of 100 HP all seven apply: 10, 16, 21, 25, 29, 33, 37. With 50 of 100 HP only the last two do:
  // 5, 6, 7.
  int32_t p = 5;
  if (s.my_job != job::kHellMessenger) return p;
  const int32_t h = s.my_hp, m = s.my_maxhp;
  if (m / 10 >= h) p = 10;
  if (h <= m / 7) p = p + p / 2 + 1;
  if (h <= m / 5) p = p + p / 4 + 1;
  if (h <= m / 4) p = p + p / 6 + 1;
  if (h <= m / 3) p = p + p / 8 + 1;
  if (h <= m / 2) p = p + p / 9 + 1;
  if (h <= (m / 3) * 2) p = p + p / 10 + 1;
  return p;
}

struct ChaosRow {
  int32_t flash;
  const char* text;
  int32_t st1, st2;  // -1: unchanged
};

// Job 5's status on the enemy, by rnd(9).
constexpr ChaosRow kChaos[9] = {
    {18, "敵の防御力を半分にさせた!!", -1, 6},
    {8, "敵を毒化させた", 1, -1},
    {17, "敵を眠らせた", 2, -1},
    {17, "敵を石化させた", 3, -1},
    {17, "敵を混乱させた", 4, -1},
    {17, "敵を暴走させた", 5, -1},
    {17, "敵を感染させた", 6, -1},
    {18, "敵の防御力を０にさせた!!", -1, 7},
    {18, "敵の攻撃力を半分にさせた!!", -1, 8},
};

// The caller enters only when both enemy statuses are 0, so a row never replaces a status that is
// already running.
void chaos(Game& g) {
  const int32_t k = rnd(g, 9);
  if (k < 0 || k >= 9) return;
  const ChaosRow& row = kChaos[k];
  flash(g, row.flash);
  show_msg(g, from_utf8(row.text));
  if (row.st1 >= 0) g.s.e_st1 = row.st1;
  if (row.st2 >= 0) g.s.e_st2 = row.st2;
  refresh_status(g);
  g.host.repaint();
}

}  // namespace

void BitBtn4Click(Game& g) {
  GameState& s = g.s;
  // Must be set before deal_damage, which picks its formula, and the reflections that apply, from
  // act_kind.
  s.act_kind = act::kFlick;
  hide_commands(g);
  show_msg(g, SJ("＞でこぴん"));
  s.my_mp += 1;
  if (s.my_mp > s.my_maxmp) s.my_mp = s.my_maxmp;
  if (rnd(g, 10) == 0 && s.my_wepon != 0) add_item(s, s.my_wepon, 1);

  int32_t p = flick_power(s);
  if (s.my_job == job::kDemonGod) {
    // Base power goes from 5 to 15, at the price of a one in four miss. The miss still has to hand
    // the turn on before returning.
    p *= 3;
    if (rnd(g, 4) == 0) {
      add_msg(g, "Miss!!");
      check_victory(g);
      enemy_turn(g);
      return;
    }
  }
  deal_damage(g, p);
  // extra_effect brings its own victory check and hand-over of the turn, so the flick returns
  // here; falling through would give the enemy a second turn. The same holds for the next branch.
  if (s.my_job == job::kThief && rnd(g, 3) == 0) {
    extra_effect(g, 4);
    return;
  }
  if (s.my_job == job::kVampire && rnd(g, 3) == 0) {
    extra_effect(g, 12);
    return;
  }
  if (s.my_job == job::kEater && rnd(g, 3) == 0) {
    flash(g, 12);
    const int32_t x = rnd(g, 3) + 1;
    add_msg(g, dec(x) + SJ("のMPを吸い取った!!"));
    s.my_mp += x;
    refresh_status(g);
  }
  if (s.my_job == job::kMMachine && rnd(g, 3) == 0) {
    show_msg(g, SJ("＞Ｍ法"));
    flash(g, 1);
    // Integer division rounds the loss down: 10 HP lose 2 and keep 8, and fewer than 4 HP lose
    // nothing.
    s.e_hp -= s.e_hp / 4;
    add_msg(g, SJ("敵のHPを３／４にした"));
  }
  // A second complete blow, with its own miss and critical draw.
  if (s.my_job == job::kNinja) deal_damage(g, p);
  if (s.my_job == job::kChaosGod && rnd(g, 5) == 0 && s.e_st1 == 0 && s.e_st2 == 0) chaos(g);
  if (s.my_job == job::kStarSage) {
    show_msg(g, SJ("星が降り注いだ"));
    deal_damage(g, 1);
  }
  if (s.my_job == job::kKitten) {
    flash(g, 5);
    s.my_hp += s.my_maxhp / 10;
  }
  check_victory(g);
  // Called even when check_victory has just ended the battle; enemy_turn returns at once if the
  // enemy's panel is hidden.
  enemy_turn(g);
}

void b5Click(Game& g) {
  GameState& s = g.s;
  hide_commands(g);
  show_msg(g, SJ("なにもしなかった。"));
  s.my_mp += 1;
  if (rnd(g, 40) == 0) {
    add_msg(g, SJ("【無】が1上がった!!"));
    s.mu += 1;
  }
  enemy_turn(g);
}

void BitBtn12Click(Game& g) {
  GameState& s = g.s;
  hide_commands(g);
  // One attempt in three succeeds; kWindTraveller escapes whatever the draw.
  const bool escaped = rnd(g, 3) == 0 || s.my_job == job::kWindTraveller;
  if (!escaped) {
    show_msg(g, SJ("逃亡失敗!!!"));
    enemy_turn(g);
    return;
  }
  if (rnd(g, 10) == 0) s.tenma += 1;
  show_msg(g, SJ("逃亡成功!!!"));
  if (rnd(g, 30) == 0) {
    add_msg(g, SJ("【忠誠】が1上がった!!"));
    s.tyusei += 1;
  }
  end_battle(g);
}

void end_battle(Game& g) {
  GameState& s = g.s;
  // Cleared so that the next encounter with index 0 draws an ordinary enemy again.
  s.boss_flag = false;
  s.extra_flag = false;
  s.my_mp = 0;
  s.my_hp += s.my_maxhp / 5;
  battle_map_cg(g);
  // Hiding this panel also marks the battle as over: enemy_turn tests its visibility before it
  // acts.
  g.f.e_state_box.visible = false;
  g.f.battle_com.visible = false;
  g.f.main_com.visible = true;
  g.f.e_hp_l.max = 0;
}

}  // namespace holon
