// What each magic does in battle, then the ending every cast shares: status, victory check and,
// unless the partner is the caster, the enemy's turn.
#include "battle/battle.h"
#include "battle/by_element.h"
#include "core/core.h"
#include "core/game.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

// The end of a status magic: the status `code` with the message `took`, or the enemy shrugs it off.
void inflict(Game& g, bool lands, int32_t code, const std::string& took) {
  // The caller makes the roll and passes its result. A status that lands replaces the one the
  // enemy had, since e_st1 holds one code.
  GameState& s = g.s;
  if (lands) {
    add_msg(g, s.e_name + took);
    s.e_st1 = code;
  } else {
    add_msg(g, s.e_name + SJ("には効かなかった。"));
  }
}

void effect(Game& g, int32_t m) {
  // A return in any case leaves this function alone; magic_effect still runs the shared ending
  // afterwards.
  GameState& s = g.s;
  switch (m) {
    case 0:
    case 1: {
      // Magic 0 is strong against element 2 and weak against 1; magic 1 the other way round.
      const int32_t strong = m == 0 ? 2 : 1;
      const int32_t weak = m == 0 ? 1 : 2;
      int32_t p = 5;
      if (s.e_element == strong) {
        p = 10;
        flash(g, 10);
      } else if (s.e_element == weak) {
        p = 2;
        flash(g, 11);
      }
      return deal_damage(g, p);
    }
    case 2: {
      flash(g, 5);
      // With my_maxhp 200, kami 10, my_chi 12 and a magic level of 5 this heals 40 + 10 + 12 + 5 =
      // 67.
      const int32_t n = s.my_maxhp / 5 + s.kami + s.my_chi + at(s.my_magic, 2);
      add_msg(g, SJ("HPを") + dec(n) + SJ("回復した!"));
      s.my_hp += n;
      // No cap is applied to the HP here. This refresh shows the full sum, and the one in the
      // ending shows it clamped.
      return refresh_status(g);
    }
    case 3: return deal_damage(g, 10);
    case 4:
      flash(g, 4);
      if (rnd(g, 3) != 0) {
        add_msg(g, s.e_name + SJ("は眠ってしまった"));
        s.e_st1 = st1::kSleep;
      } else {
        add_msg(g, s.e_name + SJ("の耳にその歌は届かなかった"));
      }
      return;
    case 5: {
      flash(g, 4);
      // Rolled before the elements are looked at, so a draw is used on every cast, even against an
      // enemy that cannot be petrified.
      const bool roll = rnd(g, 2) != 0;
      return inflict(g, roll && s.e_element != 0 && s.e_element != 3, 3, SJ("は石化してしまった!!"));
    }
    case 6:
      flash(g, 4);
      // Unlike magic 5, an immune element leaves before the roll and uses no draw.
      if (s.e_element == 0 || s.e_element == 3) return add_msg(g, SJ("効かなかった..."));
      return inflict(g, rnd(g, 3) != 0, 4, SJ("は混乱してしまった!!"));
    case 7: return deal_damage(g, by_element(g, s.yume + s.kami + 70, 0, 2, E(1) | E(2), 2));
    case 8: flash(g, 4); return inflict(g, rnd(g, 3) != 0, 5, SJ("は暴走した!!"));
    case 9: flash(g, 4); return inflict(g, rnd(g, 3) != 0, 6, SJ("は感染した!!"));
    case 10:
      if (s.e_element == 3 || s.e_element == 4) return add_msg(g, SJ("効かなかった..."));
      if (rnd(g, 2) == 0) {
        // One HP, not zero: check_victory wants less than 1, so the enemy survives until some
        // further damage.
        s.e_hp = 1;
        add_msg(g, s.e_name + SJ("の魂を抜いた!!"));
      } else {
        add_msg(g, SJ("失敗した..."));
      }
      return;
    case 11: return deal_damage(g, by_element(g, s.tyusei + 70, E(0), 2, E(1), 2));
    case 12:
      s.my_st1 = 0;
      flash(g, 5);
      return show_msg(g, SJ("第１ステータスが通常に戻った!!"));
    case 13:
      // This also wipes a halved attack or zeroed defence that the player's side put on the enemy,
      // as both live in e_st2.
      s.e_st2 = 0;
      flash(g, 17);
      return show_msg(g, SJ("敵の第２ステータスを解除させた!!"));
    case 14:
      flash(g, 5);
      flash(g, 2);
      // The two recoveries roll separately at four in five: both happen 16 times in 25, neither
      // once in 25.
      if (rnd(g, 5) != 0) {
        s.my_hp = s.my_maxhp;
        add_msg(g, SJ("ＨＰが完全回復した"));
        refresh_status(g);
      } else {
        add_msg(g, s.my_name + SJ("は回復しなかった"));
      }
      if (rnd(g, 5) != 0) {
        s.e_hp = s.e_maxhp;
        add_msg(g, SJ("敵のＨＰが完全回復した"));
        refresh_status(g);
      } else {
        add_msg(g, s.e_name + SJ("は回復しなかった"));
      }
      return;
    case 15: return deal_damage(g, by_element(g, s.kami + s.itami + 100, E(3), 2, E(4), 2));
    case 16: return deal_damage(g, by_element(g, s.mu + s.kagaku + 100, E(1), 2, E(3) | E(4), 2));
    case 17: return deal_damage(g, by_element(g, s.kedakasa + s.tyusei + 120, E(2), 2, E(0) | E(1), 2));
    // tenma counts against this one: yume 30 and tenma 50 give 180, while a negative tenma adds to
    // the power.
    case 18: return deal_damage(g, by_element(g, s.yume - s.tenma + 200, E(4), 2, E(2) | E(3), 2));
    case 19: return deal_damage(g, s.kagaku + 200);
    // With kagaku 50 the power is 1099. Partner type 515 uses this magic too.
    case 20: return deal_damage(g, s.kagaku * 2 + 999);
    default: return;
  }
}

}  // namespace

void magic_effect(Game& g, int32_t m) {
  effect(g, m);
  refresh_status(g);
  g.host.repaint();
  check_victory(g);
  // For a partner's cast the enemy's turn is left to partner_turn, which still has the player's
  // statuses to go through.
  if (!g.f.nakama_cg2.visible) enemy_turn(g);
}

}  // namespace holon
