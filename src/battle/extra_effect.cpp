// What each special skill does in battle. Most end with the shared ending (status, victory check,
// the enemy's turn); learning and stealing may end early, handing the turn straight to the enemy.
#include "battle/battle.h"
#include "battle/battle_util.h"
#include "battle/by_element.h"
#include "core/core.h"
#include "core/game.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

// Runs one special skill against the shared GameState. The entry point hands the skill number to
// one switch, whose cases do the work inline or through a helper, and the End that comes back
// picks the way out. Normal passes through the shared ending; Early leaves before its refreshes
// and victory check. Some skills send a power to deal_damage, others write HP straight into the
// state and refresh by themselves. No case caps HP or MP it adds, so the values may stand above
// their maximum until a later refresh.
enum class End { Normal, Early };

// The enemy's turn, unless the partner is the one acting (its caller goes on instead).
void enemy_turn_unless_partner(Game& g) {
  // partner_turn puts show_partner and hide_partner around the partner's action, then goes on to
  // the player's own statuses. Playing the enemy here as well would give it an extra turn in the
  // round.
  if (!g.f.nakama_cg2.visible) enemy_turn(g);
}

bool event_item(const GameState& s, int32_t i) {
  const int32_t k = at(s.item_kind, i);
  return kSpecialKinds.contains(k);
}

// Integer division rounds the half down: with a maximum of 25 the limit is 12, so 12 HP counts and
// 13 does not.
bool half_hp(const GameState& s) { return s.e_hp <= s.e_maxhp / 2; }

// Skill 1: learn the enemy's technique (e_learn: 1..99 a magic, 101..199 a skill).
End learning(Game& g) {
  GameState& s = g.s;
  const int32_t t = s.e_learn;
  // One chance in e. With tyusei 40, the enemy at half HP and proficiency 20 this is 10 - 2 - 3 -
  // 1 = 4, shown as 25%. The floor of 2 holds the chance at one half and keeps the division below
  // away from zero.
  int32_t e = 10 - s.tyusei / 20 - (half_hp(s) ? 3 : 0) - at(s.my_extra, 1) / 20;
  if (e < 2) e = 2;
  // Nothing to learn, or already owned, is settled before the roll. Skills sit 100 above their
  // index, so 105 means my_extra[5].
  if (t == 0 || (t > 100 && at(s.my_extra, t - 100) >= 1) || (t < 100 && at(s.my_magic, t) >= 1)) {
    show_msg(g, SJ("この敵からは何も覚えられないようだ"));
    return End::Early;
  }
  show_msg(g, SJ("成功率 > ") + dec(100 / e) + SJ("％"));
  if (rnd(g, e) != 0) {
    add_msg(g, SJ("失敗した!!"));
    return End::Normal;
  }
  add_msg(g, SJ("グレイト!!"));
  if (t < 100) {
    add_msg(g, SJ("マジック【") + at(s.magic_name, t) + SJ("】をラーニングした!!"));
    if (int32_t* p = cell(s.my_magic, t)) *p = 1;
  } else if (t > 100) {
    add_msg(g, SJ("特殊【") + at(s.extra_name, t - 100) + SJ("】をラーニングした!!"));
    if (int32_t* p = cell(s.my_extra, t - 100)) *p = 1;
  }
  return End::Normal;
}

// True when the enemy carries nothing the player may take.
bool nothing_to_steal(const GameState& s) {
  // A theft leaves -1 behind, so the same enemy cannot be robbed twice. Owning the item blocks the
  // theft for special kinds alone.
  return s.e_item == -1 || (event_item(s, s.e_item) && at(s.my_item, s.e_item) >= 1);
}

// The theft itself. A random item (e_item 0) is found and ends the skill early.
End theft(Game& g) {
  GameState& s = g.s;
  add_msg(g, SJ("グレイト!!"));
  if (s.e_item == 0) {
    // The result of random_find is ignored: the enemy counts as robbed even when nothing was
    // found.
    random_find(g);
    s.e_item = -1;
    return End::Early;
  }
  add_msg(g, (event_item(s, s.e_item) ? SJ("不思議なITEM【") : SJ("ITEM【")) + at(s.item_name, s.e_item) +
                 SJ("】を盗んだ!!"));
  if (int32_t* p = cell(s.my_item, s.e_item)) *p = 1;
  s.e_item = -1;
  return End::Normal;
}

// Skills 4 (with odds) and 5 (for certain).
End stealing(Game& g, bool certain) {
  GameState& s = g.s;
  // Proficiency 60 and an enemy at half HP give 10 - 3 - 1 = 6, shown as 16% because the division
  // drops the fraction.
  int32_t d = 10 - at(s.my_extra, 4) / 20 - (half_hp(s) ? 1 : 0);
  if (d < 2) d = 2;
  // Tested ahead of the certain branch, so skill 5 also ends here against an enemy with nothing to
  // take.
  if (nothing_to_steal(s)) {
    add_msg(g, SJ("何も持っていない"));
    return End::Early;
  }
  if (certain) {
    show_msg(g, SJ("成功率 > 100％"));
    return theft(g);
  }
  show_msg(g, SJ("成功率 > ") + dec(100 / d) + SJ("％"));
  if (rnd(g, d) != 0) {
    add_msg(g, SJ("失敗した!!"));
    return End::Normal;
  }
  return theft(g);
}

int32_t job10(const GameState& s, int32_t p) { return s.my_job == job::kSwordSaint ? p * 2 : p; }

// Skill 22: the lower the player's HP, the more slaps count.
void desperation_slap(Game& g) {
  GameState& s = g.s;
  const int32_t hp = s.my_hp, max = s.my_maxhp;
  // The tests run from the widest band to the narrowest and overwrite each other, so the last
  // match wins. At 24 of 100 HP the half, third and quarter bands all match and d ends as 4.
  int32_t d = 1;
  if (hp <= max / 2) d = 2;
  if (hp <= max / 3) d = 3;
  if (hp <= max / 4) d = 4;
  if (hp <= max / 5) d = 5;
  // The lower bound leaves the last tenth to the next test, so one message appears, not two. With
  // a maximum of 100, HP 11 to 14 gives 6 and HP 10 or less gives 7.
  if (hp <= max / 7 && hp > max / 10) {
    d = 6;
    show_msg(g, SJ("＞奥義ビンタKINGDOM発動"));
  }
  if (hp <= max / 10) {
    d = 7;
    show_msg(g, SJ("＞..天駆ケル龍ノ閃キ"));
  }
  // The added 1 keeps the power above zero when kedakasa is 0. With kedakasa 20 and d 4, b is 84,
  // or 28 against element 0, and it is dealt three times.
  int32_t b = (s.kedakasa + 1) * d;
  if (s.e_element == 0) b = b / 3;
  for (int i = 0; i < 3; ++i) deal_damage(g, b);
}

// Skill 25: power by the band the player's HP lies in; may cost 10 of the maximum HP.
void desperation_strike(Game& g) {
  GameState& s = g.s;
  const int32_t hp = s.my_hp, max = s.my_maxhp, lv = s.my_lv;
  int32_t p = 2;
  const char* msg = nullptr;
  // The narrowest band must come first here, since the first match ends the chain. At level 150
  // the powers from the top down are 450, 150, 75, 30, 10 and 1; above half HP the power stays 2
  // with no message.
  if (hp <= max / 10) {
    p = lv * 3, msg = "＞発現400%";
  } else if (hp <= max / 6) {
    p = lv, msg = "＞発現200%";
  } else if (hp <= max / 5) {
    p = lv / 2, msg = "＞発現180%";
  } else if (hp <= max / 4) {
    p = lv / 5, msg = "＞発現150%";
  } else if (hp <= max / 3) {
    p = lv / 15, msg = "＞発現130%";
  } else if (hp <= max / 2) {
    p = lv / 100, msg = "＞発現120%";
  }
  if (msg) add_msg(g, from_utf8(msg));
  deal_damage(g, p);
  // One use in five, whatever the band. The current HP is left alone here even if it now exceeds
  // the lowered maximum; the shared ending's refreshes clamp it.
  if (rnd(g, 5) == 0) {
    add_msg(g, SJ("MAXHPが10下がった。"));
    s.my_maxhp -= 10;
    if (s.my_maxhp < 1) s.my_maxhp = 1;
  }
}

// Skill 23: nine blows, each announced.
void nine_blows(Game& g) {
  const GameState& s = g.s;
  // Read once, so all nine powers rest on the same value. With itami 60 they are 1, 18, 30, 42,
  // 55, 70, 130, 260 and 420, and job10 can double the last two.
  const int32_t i = s.itami;
  const struct {
    const char* name;
    int32_t power;
  } blows[] = {
      {"痛み", 1},          {"孤独", i / 7 + 10},          {"葛藤", i / 6 + 20},
      {"迷走", i / 5 + 30}, {"恐怖", i / 4 + 40},          {"死", i / 3 + 50},
      {"心", i / 2 + 100},  {"遺伝子", job10(s, i + 200)}, {"それは魂の列なり", job10(s, i * 2 + 300)},
  };
  // The loop does not look at the enemy's HP, so the blows go on after it reaches zero; the
  // victory check waits for the shared ending.
  for (const auto& b : blows) {
    show_msg(g, from_utf8(b.name));
    deal_damage(g, b.power);
  }
}

// One switch of every Extra effect in order, one case a row of the table; long, but flat.
End effect(Game& g, int32_t x) {
  GameState& s = g.s;
  switch (x) {
    case 0:
    case 17:
    case 18: {
      // Plain blows, weaker against element 0.
      const int32_t full = x == 0 ? 5 : x == 17 ? 15 : 40;
      const int32_t weak = x == 0 ? 2 : x == 17 ? 7 : 20;
      int32_t p = full;
      if (s.e_element == 0) {
        p = weak;
        flash(g, 11);
      }
      // Doubling comes after the weakening, and for skill 0 alone: 5 becomes 2 against element 0,
      // then 4 for the favoured job.
      if (x == 0) p = job10(s, p);
      deal_damage(g, p);
      break;
    }
    case 1: return learning(g);
    case 2:
      if (rnd(g, 2) != 0) {
        add_msg(g, s.e_name + SJ("を毒におかさせた!!"));
        s.e_st1 = st1::kPoison;
      } else {
        add_msg(g, SJ("失敗した!!"));
      }
      break;
    case 3: {
      int32_t n = s.e_maxhp / 10;
      if (n < 0) n = 1;
      flash(g, 0);
      add_msg(g, dec(n) + SJ("のダメージを与えた!!"));
      // Taken straight from e_hp, so nothing in deal_damage can change the announced figure. The
      // display then needs its own refresh.
      s.e_hp -= n;
      refresh_status(g);
      break;
    }
    case 4:
    case 5: return stealing(g, x == 5);
    case 6: {
      flash(g, 14);
      const int32_t n = at(s.my_extra, 6) / 10 + 2;
      add_msg(g, SJ("MPが") + dec(n) + SJ("回復した!!"));
      s.my_mp += n;
      break;
    }
    case 7: {
      // The same b is the power of the blow and the price the player pays. With itami 20 the base
      // is 45 before by_element and job10. A price that brings the player under 1 HP is met by
      // death_check, inside the ending's check_victory.
      const int32_t b = job10(s, by_element(g, s.itami * 2 + 5, E(3), 2, E(4), 2));
      deal_damage(g, b);
      show_msg(g, s.my_name + SJ("は呪いを受けた"));
      flash(g, 3);
      add_msg(g, s.my_name + SJ("は") + dec(b) + SJ("のダメージを受けた"));
      s.my_hp -= b;
      refresh_status(g);
      break;
    }
    case 8: deal_damage(g, job10(s, rnd(g, 50))); break;
    case 9:
      deal_damage(g, s.mu + 5);
      // One hit in five turns into a theft without a second roll. An empty-handed enemy or a
      // random find leaves early, so the refresh below is reached after a named item or no theft.
      if (rnd(g, 5) == 0) {
        if (nothing_to_steal(s)) return End::Early;
        if (theft(g) == End::Early) return End::Early;
      }
      refresh_status(g);
      g.host.repaint();
      break;
    case 10:
      deal_damage(g, job10(s, s.yume + 5));
      if (rnd(g, 2) == 0) {
        add_msg(g, SJ("敵を眠らせた!"));
        s.e_st1 = st1::kSleep;
      }
      break;
    case 11: {
      add_msg(g, SJ("えーんえーん"));
      // Eleven outcomes, 0 to 10: five of them halve the attack, while 0 and 10 are the two
      // extremes.
      const int32_t r = rnd(g, 11);
      if (r >= 1 && r <= 5) {
        add_msg(g, SJ("敵は戦意を喪失した。"));
        flash(g, 18);
        add_msg(g, SJ("敵の【攻撃力】が1/2になった!"));
        s.e_st2 = st2::kAttackHalf;
        refresh_status(g);
      } else if (r == 0) {
        if (s.boss_flag || s.extra_flag) {
          add_msg(g, SJ("敵は無視している..."));
        } else {
          add_msg(g, SJ("敵は同情して去って行った..."));
          // Zero HP makes the shared ending treat the departure as a victory, rewards included.
          // That is why the flags above keep bosses from leaving this way.
          s.e_hp = 0;
        }
      } else if (r == 10) {
        add_msg(g, SJ("敵は怒り出した!!"));
        add_msg(g, SJ("敵は暴走した!!"));
        s.e_st1 = st1::kBerserk;
      } else if (r >= 6 && r <= 8) {
        add_msg(g, SJ("敵は無視している..."));
      }
      break;
    }
    case 12: {
      int32_t n = s.e_maxhp / 5 + s.itami + 5;
      // Element 3 turns the drain round. With e_maxhp 200 and itami 10, n is 55; negated, the
      // enemy gains 55 and the player loses 55.
      if (s.e_element == 3) n = -n;
      flash(g, 0);
      s.e_hp -= n;
      refresh_status(g);
      flash(g, 5);
      add_msg(g, dec(n) + SJ("のHPを吸い取った!!"));
      s.my_hp += n;
      break;
    }
    case 13: {
      // With tyusei 40 this gives 5 to 7. Only the player's MP moves, and element 3 makes it a
      // loss.
      int32_t n = rnd(g, 3) + s.tyusei / 10 + 1;
      if (s.e_element == 3) {
        flash(g, 11);
        n = -n;
      }
      flash(g, 12);
      add_msg(g, dec(n) + SJ("のMPを吸い取った!!"));
      s.my_mp += n;
      refresh_status(g);
      break;
    }
    case 14: {
      const int32_t c = by_element(g, s.yasei + 50, E(1), 2, E(2), 2);
      add_msg(g, SJ("＞ガブッ"));
      deal_damage(g, c);
      s.e_atk_kind = "1";
      break;
    }
    case 15: {
      // The power is the HP the player has lost: 80 left of 200 deals 120, and full health deals
      // nothing.
      int32_t n = s.my_maxhp - s.my_hp;
      if (s.e_element == 4) {
        flash(g, 11);
        n = 0;
      }
      flash(g, 0);
      add_msg(g, SJ("ダメージ分") + dec(n) + SJ("のダメージを与えた!!"));
      s.e_hp -= n;
      refresh_status(g);
      break;
    }
    case 16:
      add_msg(g, "zzzZZZZ");
      flash(g, 5);
      s.my_hp += s.my_maxhp / 5 + s.yume;
      add_msg(g, dec(s.my_maxhp / 5) + SJ("回復した。"));
      // Sleep is the price of the rest and replaces whatever first status the player had.
      s.my_st1 = st1::kSleep;
      break;
    case 19: {
      int32_t b = s.tenma + 50;
      // Tripled before the element is applied: tenma 30 gives 80, then 240.
      if (s.my_job == job::kAsura) b = b * 3;
      deal_damage(g, by_element(g, b, E(4), 2, E(3), 2));
      break;
    }
    case 20: deal_damage(g, by_element(g, s.itami + 100, E(3), 2, E(4), 2)); break;
    case 21: deal_damage(g, by_element(g, s.mu + 150, 0, 1, E(0) | E(4), 3)); break;
    case 22: desperation_slap(g); break;
    case 23: nine_blows(g); break;
    case 24:
      flash(g, 0);
      add_msg(g, SJ("敵に1ダメージ与えた!!"));
      s.e_hp -= 1;
      break;
    case 25: desperation_strike(g); break;
    default: break;
  }
  return End::Normal;
}

}  // namespace

void extra_effect(Game& g, int32_t x) {
  // Leaves before check_victory, so skills that end early must not count on it to settle HP they
  // changed.
  if (effect(g, x) == End::Early) return enemy_turn_unless_partner(g);
  // Twice on purpose: a refresh shows the values as the skill left them and only then clamps
  // them, so the second one is what shows them clamped.
  refresh_status(g);
  refresh_status(g);
  g.host.repaint();
  // Comes ahead of the enemy's turn so that an enemy brought under 1 HP is settled first.
  check_victory(g);
  enemy_turn_unless_partner(g);
}

}  // namespace holon
