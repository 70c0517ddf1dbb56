// Victory: rewards, the drop, job proficiency, map progress and the boss clear; the random find
// of victories and treasure chests.
#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "form/game_error.h"
#include "state/codes.h"
#include "story/story.h"
#include "text/sjis.h"

namespace holon {
namespace {

// Settles the fight once the enemy's HP is below 1. check_victory starts the payout, which runs in
// a fixed order from gold to items and progress, then closes the battle. Bonuses are written into
// the enemy's own reward fields before they are announced, so messages and payments agree.
// random_find stands apart from that chain and also works outside battle.
constexpr char CR = '\r';

void fixed_drop(Game& g, int32_t i) {
  GameState& s = g.s;
  const int32_t k = at(s.item_kind, i);
  const std::string& name = at(s.item_name, i);
  // Special items and gear are given when none is owned, and otherwise pass without a message.
  // Kinds 1 to 99 may pile up.
  if (kSpecialKinds.contains(k) && at(s.my_item, i) == 0) {
    show_msg(g, SJ("不思議なITEM「") + name + SJ("」を見つけた!!"));
    add_item(s, i, 1, -1);
  }
  if (kGearKinds.contains(k) && at(s.my_item, i) == 0) {
    show_msg(g, SJ("装備品「") + name + SJ("」を見つけた!!"));
    add_item(s, i, 1, -1);
  }
  if (k >= 1 && k <= 99) {
    show_msg(g, SJ("ITEM「") + name + SJ("」を見つけた!!"));
    add_item(s, i, 1);
  }
}

void drop(Game& g) {
  GameState& s = g.s;
  const bool found = s.my_job == job::kExplorer ? rnd(g, 2) == 0 : rnd(g, 4) == 0;
  if (!found) return;
  // Covers both 0 and the -1 a theft leaves, so a robbed enemy can still yield a random find.
  if (s.e_item < 1) {
    random_find(g);
  } else if (rnd(g, 2) != 0) {
    fixed_drop(g, s.e_item);
  } else {
    random_find(g);
  }
}

void job_proficiency(Game& g) {
  GameState& s = g.s;
  int32_t* exp = cell(s.my_job_exp, s.my_job);
  if (!exp) return;
  *exp += 1;
  // The cap sits one above 40 on purpose: stopping at 40 would repeat the mastery message after
  // every later victory.
  if (*exp > 41) *exp = 41;
  if (*exp == 10 || *exp == 20 || *exp == 30) {
    show_msg(g, SJ("JOB【") + job_name(s.my_job) + SJ("】としてのLvが上がった!!"));
  }
  if (*exp == 40) show_msg(g, s.my_name + SJ("はJOB【") + job_name(s.my_job) + SJ("】をマスターした!!"));
}

void map_progress(Game& g) {
  GameState& s = g.s;
  int32_t* clear = cell(s.map_clear, s.now_map);
  // 99 means the boss is open and 100 that the map is cleared; neither may be counted further.
  if (!clear || *clear > 98) return;
  *clear += 1;
  // Map 3 opens its boss at 3 * 5 + 10 = 25.
  if (*clear >= s.now_map * 5 + 10) {
    *clear = 99;
    show_msg(g, SJ("ボス戦が可能になった!!"));
  }
}

void boss_ending(Game& g) {
  switch (g.s.now_map) {
    case 8:
      g.host.message_box(
          SJ("長い道のりでしたね。おめでとう！・・・ちなみに隠しＭＡＰがありますよ！！制覇できるか！？"));
      break;
    case 9: g.host.message_box(SJ("隠しＭＡＰ最果ての村、クリアおめでとう！")); break;
    case 10: g.host.message_box(SJ("あなたはこのゲームを完全クリアしました（？）おめでとう！？？？")); break;
    default: break;
  }
  // A chapter that cannot be shown is reported, and the battle still ends: the victory must not
  // leave the enemy box up with no command panel.
  try {
    open_story(g, g.s.now_map);
  } catch (const GameError& e) {
    g.host.error_box(e.text());
  }
}

void victory(Game& g) {
  GameState& s = g.s;
  refresh_status(g);
  battle_cg(g, "die.bmp");
  show_msg(g, s.e_name + SJ("を見事倒した!!"));
  if (s.boss_flag) {
    // Set before map_progress runs, so this same victory does not count on top of the 100.
    if (int32_t* c = cell(s.map_clear, s.now_map)) *c = 100;
    if (int32_t* c = cell(s.map_clear, static_cast<long long>(s.now_map) + 1)) *c = 1;
    add_msg(g, SJ("This MAP is クリア!!"));
  }

  if (s.my_job == job::kGoldenKing) s.e_gold *= 2;
  show_msg(g, SJ("お金") + dec(s.e_gold) + SJ("円を入手!!"));
  s.my_gold += s.e_gold;
  refresh_status(g);

  // With map_lv 10 this is 3 or 4. An e_no such as 45 adds 5, and kArkLad then doubles the sum to
  // 16 or 18.
  int32_t a = rnd(g, 2) + at(s.map_lv, s.now_map) / 3;
  if (s.e_no % 30 == 15) a += 5;
  if (s.my_job == job::kArkLad) a *= 2;
  if (a >= 1) {
    show_msg(g, SJ("お金") + dec(s.e_gold) + SJ("円を入手!!") + CR + SJ("Arkを") + dec(a) + SJ("増加!!"));
    s.my_ark += a;
  }

  if (s.my_job == job::kHeavenlyKnight) s.e_exp += s.e_exp / 2;
  show_msg(g, g.f.moji_l.caption + CR + SJ("経験値") + dec(s.e_exp) + SJ("を入手!!"));
  s.my_exp += s.e_exp;
  refresh_status(g);
  // Must follow the gain above. It raises one level at most and resets the bar to 0, so experience
  // beyond 100 is not carried over.
  level_up(g);

  drop(g);
  if (s.my_job == job::kReaper) {
    show_msg(g, SJ("【攻撃力】が1上がった。"));
    s.my_at += 1;
    refresh_status(g);
    add_msg(g, SJ("代わりに【防御力】が1下がった。"));
    s.my_def -= 1;
    if (s.my_def < 0) s.my_def = 0;
    refresh_status(g);
  }
  job_proficiency(g);
  map_progress(g);
  if (s.boss_flag) boss_ending(g);
  end_battle(g);
}

// A rare (200..299) or phantom (300..399) find: given unless owned or the table holds none.
bool special_find(Game& g, int32_t lo, int32_t hi, bool rare) {
  GameState& s = g.s;
  const auto j = draw_item(g, lo, hi);
  // An owned item ends the search with nothing; no second draw is made.
  if (!j || at(s.my_item, *j) > 0) return false;
  const std::string& name = at(s.item_name, *j);
  std::string text;
  if (!rare) text = SJ("幻ITEM「") + name + SJ("」を見つけた!!");
  else if (at(s.item_kind, *j) == 299) text = SJ("転生石「") + name + SJ("」を見つけた!!");
  else text = SJ("レアITEM「") + name + SJ("」を見つけた!!");
  show_msg(g, text);
  add_item(s, *j, 1);
  return true;
}

}  // namespace

void check_victory(Game& g) {
  // The box test keeps a repeated call from paying twice: a partner's magic checks in its own
  // ending, and partner_turn checks again.
  if (g.s.e_hp < 1 && g.f.e_state_box.visible) victory(g);
  death_check(g);
}

bool random_find(Game& g) {
  GameState& s = g.s;
  const int32_t c = g.f.e_state_box.visible ? rnd(g, 3) + 1 : 1;
  // Drawn before the rarity rolls, so this draw is used even when a rare item comes up.
  const auto i = draw_item(g, INT32_MIN, 99);
  const int32_t q = s.my_job == job::kExplorer ? 30 : 100;
  // One in 100 for a rare item, then one in 300 for a phantom; the explorer has 30 and 90. A
  // special find that fails does not fall back to the ordinary item.
  if (rnd(g, q) == 0) return special_find(g, 200, 299, true);
  if (rnd(g, q * 3) == 0) return special_find(g, 300, 399, false);
  if (!i) return false;
  show_msg(g, SJ("ITEM「") + at(s.item_name, *i) + SJ("」を") + dec(c) + SJ("コ見つけた!!"));
  add_item(s, *i, c);
  return true;
}

}  // namespace holon
