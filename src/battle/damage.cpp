// Damage from the player's side to the enemy and from the enemy to the player: statuses,
// reflection, absorption, the critical hit, equipment, the heaven/demon meter, infection and
// the partner's shield.
#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

// The enemy returns the player's blow: the player takes f.
void reflected_to_player(Game& g, int32_t f) {
  flash(g, 17);
  show_msg(g, SJ("反射した!!"));
  flash(g, 3);
  add_msg(g, dec(f) + SJ("のダメージ食らった!!"));
  g.s.my_hp -= f;
  refresh_status(g);
}

void absorbed_by_enemy(Game& g, int32_t f) {
  flash(g, 2);
  show_msg(g, SJ("吸収した!!"));
  add_msg(g, SJ("敵は") + dec(f) + SJ("回復した!!"));
  g.s.e_hp += f;
  refresh_status(g);
}

// The player returns the enemy's blow; `second` is the flash after the message.
void reflected_to_enemy(Game& g, int32_t h, int32_t second) {
  // The blow comes back in full and is taken straight off the enemy's HP, without passing through
  // deal_damage, so the enemy's own reflection cannot send it back again.
  flash(g, 14);
  show_msg(g, SJ("反射した!!"));
  flash(g, second);
  add_msg(g, dec(h) + SJ("のダメージ与えた!!"));
  g.s.e_hp -= h;
  refresh_status(g);
}

void absorbed_by_player(Game& g, int32_t h) {
  flash(g, 12);
  show_msg(g, SJ("吸収した!!"));
  add_msg(g, g.s.my_name + SJ("は") + dec(h) + SJ("回復した!!"));
  g.s.my_hp += h;
  refresh_status(g);
}

// The partner may take the blow h. True when it did (the player then loses nothing).
bool partner_shield(Game& g, int32_t h) {
  GameState& s = g.s;
  if (s.my_nakama == 0) return false;
  // The odds are one in nakama_odds: the partner's own rate, or one in three under kSupport or for
  // kBeastTamer.
  s.nakama_odds = s.my_st2 == st2::kSupport ? 3 : s.nakama_rate;
  if (s.my_job == job::kBeastTamer) s.nakama_odds = 3;
  if (rnd(g, s.nakama_odds) != 0) return false;

  const std::string name = at(s.item_name, s.my_nakama);
  show_partner(g);
  show_msg(g, SJ("パートナー「") + name + SJ("」が盾となった!!"));
  flash(g, 15);
  // The partner takes about half, and at least 1: a blow of 9 costs it 5, a blow of 1 costs it 1.
  const int32_t n = h / 2 + 1;
  add_msg(g, name + SJ("は") + dec(n) + SJ("のダメージをくらった!!"));
  // A partner is an item whose my_item entry serves as its health, so the damage is taken from
  // there.
  add_item(s, s.my_nakama, -n, -1);
  refresh_status(g);
  if (at(s.my_item, s.my_nakama) <= 0) {
    show_msg(g, name + SJ("は力尽きた..."));
    add_msg(g, name + SJ("の肉体は消滅した。"));
    // The blow may have pushed the entry below zero; it is held at 0 before the partner is
    // dismissed.
    if (int32_t* hp = cell(s.my_item, s.my_nakama)) *hp = 0;
    s.my_nakama = 0;
  }
  hide_partner(g);
  return true;
}

}  // namespace

void deal_damage(Game& g, int32_t power) {
  GameState& s = g.s;
  // One draw decides two things: 1 is a miss and 0 a critical hit, each one time in twenty.
  const int32_t b = rnd(g, 20);
  int32_t t = s.my_at;
  // Below 50 the meter strengthens the player's attack: 30 adds 20. take_damage turns the other
  // half of the scale into defence.
  if (s.tenma < 50) t += 50 - s.tenma;
  // Only this attack share is halved; level, power and weapon bonus keep their full weight.
  if (s.e_st2 == st2::kDefenceDouble) t = t / 2;
  if (b == 1) {
    add_msg(g, "MISS!!");
    refresh_status(g);
    return;
  }
  const int32_t w = gear_bonus(s, s.my_wepon);
  int32_t f;
  if (s.act_kind == act::kFlick) {
    flash(g, 0);
    // Power 5, level 10, t 20 and weapon bonus 7 give 42 or 43; kAttackDouble makes that 84 or 86.
    f = rnd(g, 2) + power + s.my_lv + t + w;
    if (s.my_st2 == st2::kAttackUp) f = f * 3 / 2;
    if (s.my_st2 == st2::kAttackDouble) f = f * 2;
    if (s.my_st2 == st2::kAttackHalf) f = f / 2;
    if (s.e_st2 == st2::kDefenceHalf) f = f * 2;
    if (s.e_st2 == st2::kDefenceZero) f = f * 3;
    // Reflection and absorption leave here, before the job's doubling and the critical hit, so
    // neither enlarges the returned blow.
    if (s.e_st2 == st2::kReflectPhysical) return reflected_to_player(g, f);
    if (s.e_st2 == st2::kAbsorbPhysical) return absorbed_by_enemy(g, f);
  } else {
    f = power;
  }
  if (s.act_kind == act::kMagic) {
    flash(g, 1);
    // Magic leaves out t and the weapon and uses my_chi and a third of the spell's my_magic entry
    // instead. sel_no must still hold the chosen spell.
    f = rnd(g, 2) + power + s.my_lv + s.my_chi + at(s.my_magic, s.sel_no) / 3;
    if (s.e_st2 == st2::kReflectMagic) return reflected_to_player(g, f);
    if (s.e_st2 == st2::kAbsorbMagic) return absorbed_by_enemy(g, f);
  }
  if (s.act_kind == act::kSkill) {
    flash(g, 1);
    // A skill takes the mean of t and my_chi and keeps the weapon bonus. No reflection or
    // absorption is tested on this path.
    f = rnd(g, 2) + power + s.my_lv + (t + s.my_chi) / 2 + at(s.my_extra, s.sel_no) / 3 + w;
  }
  if (s.my_job == job::kDestroyer) f = f * 2;
  // Raised to 1 before the tripling, so a critical hit here comes to at least 3.
  if (f <= 0) f = 1;
  if (b == 0) {
    add_msg(g, SJ("クリティカル!!"));
    f = f * 3;
  }
  // Replaces everything computed above, so level, equipment and job do not count: power 1 deals 1
  // or 2.
  if (s.act_kind == act::kFixed) {
    flash(g, 0);
    f = rnd(g, 2) + power;
  }
  add_msg(g, dec(f) + SJ("のダメージを与えた!!"));
  s.e_hp -= f;
  refresh_status(g);
  // An infected player pays half of the damage dealt: 41 costs 20 HP.
  if (s.my_st1 == st1::kInfection) {
    flash(g, 3);
    s.my_hp -= f / 2;
    add_msg(g, SJ("感染によって、") + dec(f / 2) + SJ("のダメージを受けた!!"));
    refresh_status(g);
  }
}

void take_damage(Game& g, int32_t power) {
  GameState& s = g.s;
  int32_t d = s.my_def;
  if (s.tenma >= 50) d += s.tenma - 50;
  if (s.my_st2 == st2::kDefenceDouble) d = d * 2;
  int32_t h = power;
  // Callers choose the formula through e_atk_kind, which has to be set before the call. Kind "1"
  // meets mantle and defence, kind "2" does not.
  if (s.e_atk_kind == "1") {
    flash(g, 3);
    // Power 12, enemy level 12, mantle bonus 5 and d 10 give 12 + 24 - 5 - 10 = 21, or 22 with the
    // draw.
    h = rnd(g, 2) + power + s.e_lv * 2 - gear_bonus(s, s.my_manto) - d;
    if (s.e_st2 == st2::kAttackUp) h = h * 3 / 2;
    if (s.e_st2 == st2::kAttackDouble) h = h * 2;
    if (s.e_st2 == st2::kAttackHalf) h = h / 2;
    if (s.my_st2 == st2::kDefenceHalf) h = h * 2;
    if (s.my_st2 == st2::kDefenceZero) h = h * 3;
    if (s.my_st2 == st2::kReflectPhysical) return reflected_to_enemy(g, h, 0);
    if (s.my_st2 == st2::kAbsorbPhysical) return absorbed_by_player(g, h);
    if (rnd(g, 8) == 0 && s.my_manto != 0) add_item(s, s.my_manto, 1);
  }
  if (s.e_atk_kind == "2") {
    flash(g, 4);
    h = rnd(g, 2) + power;
    if (s.my_st2 == st2::kReflectMagic) return reflected_to_enemy(g, h, 1);
    if (s.my_st2 == st2::kAbsorbMagic) return absorbed_by_player(g, h);
  }
  if (h <= 0) h = 1;
  // The partner is asked after the minimum of 1 is applied. When it steps in, the health surcharge
  // and the infection damage below are skipped too.
  if (partner_shield(g, h)) return;
  // A healthy player loses more: at 100 of 100 HP a blow of 1 becomes 1 + 5 + 10 = 16. The second
  // part applies only above two thirds of the maximum.
  h += s.my_hp / 20;
  if (s.my_hp > (s.my_maxhp / 3) * 2) h += s.my_maxhp / 10;
  if (h <= 0) h = 1;
  add_msg(g, dec(h) + SJ("のダメージをくらった!!"));
  s.my_hp -= h;
  refresh_status(g);
  // The mirror of the player's infection: the enemy loses half of what its blow took.
  if (s.e_st1 == st1::kInfection) {
    flash(g, 0);
    s.e_hp -= h / 2;
    add_msg(g, s.e_name + SJ("は感染によって、") + dec(h / 2) + SJ("のダメージを受けている!!"));
    refresh_status(g);
  }
}

}  // namespace holon
