// The enemy's turn: its statuses, the stumble, and one action chosen by its pattern.
#include <array>

#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

using Pattern = std::array<int32_t, 5>;  // weights 5, 4, 3, 2, 1 out of 15

// The action pattern of an enemy number.
Pattern pattern_of(int32_t e_no) {
  // Every number from 119 up shares this row. 99 is not a skill: pick_action replaces it with a
  // random one.
  if (e_no >= 119) return {0, 99, 22, 7, 4};
  switch (e_no) {
    case 3:
    case 12:
    case 80:
    case 86: return {1, 0, 41, 0, 4};
    case 4:
    case 81: return {1, 0, 3, 0, 0};
    case 8:
    case 82: return {0, 0, 6, 5, 0};
    case 9:
    case 83: return {1, 0, 7, 6, 35};
    case 10:
    case 84: return {1, 0, 32, 0, 4};
    case 11:
    case 85: return {1, 0, 33, 0, 4};
    case 18:
    case 87: return {1, 0, 13, 8, 2};
    case 19:
    case 88: return {1, 0, 14, 7, 33};
    case 20:
    case 89: return {1, 0, 15, 0, 34};
    case 21:
    case 31:
    case 33:
    case 90:
    case 96: return {1, 0, 7, 2, 27};
    case 22:
    case 91: return {1, 0, 16, 2, 11};
    case 23:
    case 92: return {1, 0, 16, 10, 27};
    case 28:
    case 93: return {1, 0, 17, 18, 6};
    case 29:
    case 94: return {1, 0, 19, 6, 18};
    case 30:
    case 41:
    case 95:
    case 104: return {1, 0, 20, 17, 5};
    case 32:
    case 97: return {1, 0, 34, 0, 4};
    case 34: return {1, 0, 39, 0, 4};
    case 37:
    case 38:
    case 100:
    case 101: return {1, 8, 21, 8, 27};
    case 39:
    case 102: return {1, 15, 11, 9, 4};
    case 40:
    case 103: return {1, 0, 11, 9, 4};
    case 42: return {1, 0, 35, 0, 4};
    case 43:
    case 106: return {1, 0, 22, 0, 5};
    case 44:
    case 107: return {1, 0, 23, 12, 5};
    case 48: return {1, 0, 9, 9, 27};
    case 49: return {1, 0, 3, 10, 7};
    case 50: return {1, 0, 21, 8, 27};
    case 51: return {1, 0, 22, 8, 5};
    case 52: return {1, 0, 36, 0, 4};
    case 53: return {1, 19, 21, 8, 5};
    case 54: return {1, 0, 40, 4, 36};
    case 58: return {1, 8, 21, 19, 27};
    case 59: return {1, 0, 25, 0, 27};
    case 60: return {1, 0, 26, 2, 27};
    case 61: return {1, 0, 37, 0, 4};
    case 62: return {1, 0, 38, 0, 4};
    case 63: return {1, 0, 33, 40, 4};
    case 64: return {1, 0, 39, 41, 4};
    case 71: return {1, 0, 28, 12, 6};
    case 72: return {1, 0, 40, 0, 4};
    case 73: return {1, 29, 30, 30, 29};
    case 74: return {1, 0, 31, 7, 31};
    case 78: return {1, 13, 15, 19, 21};
    case 79: return {1, 0, 26, 11, 30};
    case 98:
    case 99:
    case 105:
    case 108:
    case 109: return {0, 99, 22, 7, 4};
    // An enemy without a row of its own mostly uses skills 0 and 1, with 2 and 4 now and then.
    default: return {1, 0, 2, 0, 4};
  }
}

// The enemy's first status. True when it costs the enemy its action (the turn has then been
// handed on).
bool enemy_status(Game& g) {
  // Each path that returns true has already called partner_turn, so the caller must stop there;
  // going on would hand the turn over twice.
  GameState& s = g.s;
  const std::string& name = s.e_name;
  switch (s.e_st1) {
    case 1: {
      flash(g, 8);
      // A maximum of 90 gives 6 or 7. Poison does not cost the action, and a death from it is
      // found by the check_victory that enemy_turn makes before the attack.
      const int32_t d = rnd(g, 2) + s.e_maxhp / 15;
      show_msg(g, name + SJ("は") + dec(d) + SJ("の毒ダメージを受けた。"));
      s.e_hp -= d;
      return false;
    }
    case 2:
      // Sleep holds two times in three. An enemy that wakes acts in the same turn.
      if (rnd(g, 3) != 0) {
        show_msg(g, name + SJ("は眠っている..."));
        add_msg(g, "zzZZZ...");
        partner_turn(g);
        return true;
      }
      show_msg(g, name + SJ("は目を覚ました!"));
      s.e_st1 = 0;
      return false;
    case 3:
      // Stone holds longer than sleep, four times in five.
      if (rnd(g, 5) != 0) {
        show_msg(g, name + SJ("は石化している..."));
        partner_turn(g);
        return true;
      }
      show_msg(g, name + SJ("の石化が解けた!"));
      s.e_st1 = 0;
      return false;
    case 4:
      // Taken together, the two draws make four equal outcomes: the confusion ends, the enemy
      // stands still, it hits itself, or it attacks as usual while still confused.
      if (rnd(g, 4) != 0) {
        show_msg(g, name + SJ("は混乱している..."));
        const int32_t k = rnd(g, 3);
        if (k == 0) {
          show_msg(g, name + SJ("はじっとしている.."));
          partner_turn(g);
          return true;
        }
        if (k == 1) {
          show_msg(g, name + SJ("は自分を攻撃した"));
          // A maximum of 100 gives 10 to 14, taken directly without attack, defence or second
          // status.
          const int32_t d = rnd(g, 5) + s.e_maxhp / 10;
          s.e_hp -= d;
          flash(g, 0);
          add_msg(g, name + SJ("は") + dec(d) + SJ("ダメージ受けた。"));
          refresh_status(g);
          check_victory(g);
          partner_turn(g);
          return true;
        }
        return false;
      }
      show_msg(g, name + SJ("の混乱が解けた!"));
      s.e_st1 = 0;
      return false;
    case 5:
      // Three times in four a plain blow with the level as its power replaces the skill the
      // pattern would have chosen.
      if (rnd(g, 4) != 0) {
        show_msg(g, name + SJ("は暴走している..."));
        take_damage(g, s.e_lv);
        partner_turn(g);
        return true;
      }
      show_msg(g, name + SJ("の暴走が解けた!"));
      s.e_st1 = 0;
      return false;
    default: return false;
  }
}

}  // namespace

int32_t pick_action(Game& g, int32_t a5, int32_t a4, int32_t a3, int32_t a2, int32_t a1) {
  // Draws 0 to 4 take a5, 5 to 8 a4, 9 to 11 a3, 12 and 13 a2, and 14 a1. With the row {1, 0, 7,
  // 6, 35} a draw of 10 gives skill 7.
  const int32_t r = rnd(g, 15);
  int32_t a = a1;
  if (r <= 4) a = a5;
  else if (r <= 8) a = a4;
  else if (r <= 11) a = a3;
  else if (r <= 13) a = a2;
  // Gives 0 to 41, exactly the codes enemy_skill knows.
  if (a == 99) a = rnd(g, 42);
  return a;
}

void enemy_turn(Game& g) {
  GameState& s = g.s;
  // The player's commands call this right after check_victory without asking whether the battle
  // ended; a hidden panel means that it did.
  if (!g.f.e_state_box.visible) return;
  g.f.battle_com.visible = false;
  if (enemy_status(g)) return;
  // Healing comes after the poison and before the victory check, so it can lift an enemy back
  // above zero in time.
  if (s.e_st2 == st2::kHealing) {
    flash(g, 2);
    const int32_t h = rnd(g, 2) + s.e_maxhp / 15;
    add_msg(g, s.e_name + SJ("は") + dec(h) + SJ("回復している"));
    s.e_hp += h;
  }
  refresh_status(g);
  g.host.repaint();
  check_victory(g);
  // The check may have ended the battle through end_battle, which hides the panel; without this
  // test a beaten enemy would still attack.
  if (!g.f.e_state_box.visible) return;

  show_msg(g, s.e_name + SJ("の攻撃"));
  // One time in thirty the enemy loses its action, and the turn passes on without a skill.
  if (rnd(g, 30) == 0) {
    add_msg(g, s.e_name + SJ("はつまづいた。"));
    partner_turn(g);
    return;
  }
  const Pattern p = pattern_of(s.e_no);
  // The row runs from the heaviest weight to the lightest, the same order as the parameters a5 to
  // a1.
  enemy_skill(g, pick_action(g, p[0], p[1], p[2], p[3], p[4]));
  // Many skills change HP or statuses without refreshing, so the panel is brought up to date
  // before victory or death is judged.
  refresh_status(g);
  g.host.repaint();
  refresh_status(g);
  check_victory(g);
  refresh_status(g);
  partner_turn(g);
}

}  // namespace holon
