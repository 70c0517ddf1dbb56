// The simple item kinds: healing, attributes, the heaven/demon meter, money, equipment polish,
// the partner tonic and the like.
#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "items/items.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

// Handles every item kind that use_item does not send to the status, summon or special code.
// simple_item searches kPlain, then kTrades, then its switch, and the matching code changes
// GameState directly, with refresh_status calls to show the new numbers. The returned After
// decides what follows: Close lets use_item run its closing steps, which take a consumable off the
// count, while Stop skips them and keeps the item.
constexpr int32_t kNoFlash = -1;

// One message "before" + v + "after" with show_msg_battle, then var += sign * v.
struct Plain {
  // A kind must appear once only, because the search stops at the first match. flash is a code for
  // flash(), or kNoFlash for none.
  int32_t kind, flash;
  const char* before;
  const char* after;
  I32 GameState::*var;  // nullptr: the item changes nothing
  int32_t sign;
};

// A row here wins over kTrades and over the switch in simple_item. Kinds 85 to 87 have no
// variable, so they only show their message, yet they are used up like the rest.
constexpr Plain kPlain[] = {
    {0, 5, "HPが", "回復した!", &GameState::my_hp, 1},
    {1, 12, "MPが", "回復した!", &GameState::my_mp, 1},
    {2, 3, "HPが", "減った!", &GameState::my_hp, -1},
    {6, 5, "ARKが", "回復した!", &GameState::my_ark, 1},
    {7, 14, "【最大HP】が", "上がった!", &GameState::my_maxhp, 1},
    {8, 14, "【最大MP】が", "上がった!", &GameState::my_maxmp, 1},
    {9, 14, "【攻撃力】が", "上がった!", &GameState::my_at, 1},
    {10, 14, "【防御力】が", "上がった!", &GameState::my_def, 1},
    {11, 14, "【科学】が", "上がった!", &GameState::kagaku, 1},
    {12, 14, "【野性】が", "上がった!", &GameState::yasei, 1},
    {13, 14, "【神】が", "上がった!", &GameState::kami, 1},
    {14, 14, "【痛み】が", "上がった!", &GameState::itami, 1},
    {15, 14, "【夢】が", "上がった!", &GameState::yume, 1},
    {16, 14, "【無】が", "上がった!", &GameState::mu, 1},
    {17, 14, "【忠誠】が", "上がった!", &GameState::tyusei, 1},
    {18, 14, "【気高さ】が", "上がった!", &GameState::kedakasa, 1},
    {19, 14, "【天魔計】が天界へと", "移動した!", &GameState::tenma, 1},
    {20, 14, "【天魔計】が魔王星へと", "移動した!", &GameState::tenma, -1},
    {29, kNoFlash, "お金が", "円ふってきた。", &GameState::my_gold, 1},
    {79, 14, "【知力】が", "上がった!", &GameState::my_chi, 1},
    {85, 14, "【過去】が", "上がった!", nullptr, 0},
    {86, 14, "【全能】が", "上がった!", nullptr, 0},
    {87, 14, "【謎】が", "上がった!", nullptr, 0},
    {88, 14, "【経験値】が", "上がった!", &GameState::my_exp, 1},
    {89, 14, "【LV】が", "上がった!", &GameState::my_lv, 1},
};

// Raises one attribute by v and lowers another by v / 2 + 1 (kinds 80..82).
struct Trade {
  int32_t kind;
  const char* up_label;
  I32 GameState::*up;
  const char* down_label;
  I32 GameState::*down;
};

constexpr Trade kTrades[] = {
    {80, "【科学】が", &GameState::kagaku, "【神】が", &GameState::kami},
    {81, "【攻撃力】が", &GameState::my_at, "【知力】が", &GameState::my_chi},
    {82, "【神】が", &GameState::kami, "【科学】が", &GameState::kagaku},
};

void fx(Game& g, int32_t code) {
  if (code != kNoFlash) flash(g, code);
}

void plain(Game& g, const Plain& p, int32_t v) {
  GameState& s = g.s;
  fx(g, p.flash);
  show_msg_battle(g, from_utf8(p.before) + dec(v) + from_utf8(p.after));
  if (!p.var) return;
  // Kind 2 with v = 30 takes 30 HP; a death from it is settled in the closing steps, which run
  // because simple_item returns Close.
  s.*p.var += p.sign * v;
  refresh_status(g);
  // A negative v can pull this attribute under zero, so it is held at 0.
  if (p.kind == 15 && s.yume < 0) s.yume = 0;
}

void trade(Game& g, const Trade& t, int32_t v) {
  GameState& s = g.s;
  // Whole division, so a v of 0 or more always costs something: v = 10 costs 6, v = 1 costs 1.
  const int32_t w = v / 2 + 1;
  flash(g, 14);
  show_msg(g, from_utf8(t.up_label) + dec(v) + SJ("上がった!"));
  s.*t.up += v;
  refresh_status(g);
  add_msg(g, from_utf8(t.down_label) + dec(w) + SJ("減った!"));
  s.*t.down -= w;
  refresh_status(g);
}

// Kinds 3 and 4: polish of the equipped weapon or mantle; without one the item is refused.
After polish(Game& g, int32_t gear, const char* what, const char* missing, int32_t v) {
  flash(g, 13);
  // Item number 0 stands for nothing equipped; Stop then keeps the polish item.
  if (gear == 0) {
    show_msg_battle(g, from_utf8(missing));
    return After::Stop;
  }
  show_msg_battle(g, from_utf8(what) + at(g.s.item_name, gear) + SJ("】の磨きが") + dec(v) + SJ("上がった!!"));
  // The gain goes to the equipped item, not to the polish in use, which the closing steps take
  // off.
  add_item(g.s, gear, v, -1);
  refresh_status(g);
  return After::Close;
}

// Kind 25: the chosen partner's HP, up to its maximum.
After partner_tonic(Game& g, int32_t v) {
  GameState& s = g.s;
  if (s.my_nakama == 0) {
    show_msg_battle(g, SJ("パートナーが選択されていないので使用できません"));
    return After::Stop;
  }
  const std::string name = at(s.item_name, s.my_nakama);
  show_partner(g);
  show_msg(g, name + SJ("ありがとう..."));
  if (v > 100) add_msg(g, SJ("ポッ...////"));
  flash(g, 16);
  add_msg(g, SJ("仲間「") + name + SJ("」のHPが") + dec(v) + SJ("回復した!"));
  // A partner's my_item entry holds its current HP rather than a count, and item_value its
  // maximum. With 90 of 100 HP and v = 30 the sum 120 is cut to 100, while the message still says
  // 30.
  if (int32_t* hp = cell(s.my_item, s.my_nakama)) {
    *hp += v;
    const int32_t most = at(s.item_value, s.my_nakama);
    if (*hp > most) *hp = most;
  }
  refresh_status(g);
  hide_partner(g);
  return After::Close;
}

// Kind 27: a known magic chosen at random grows in proficiency. A save without any known magic
// among 0..253 makes the item do nothing, and it is kept.
After magic_training(Game& g, int32_t v) {
  GameState& s = g.s;
  // The first known magic proves that there is something to train and is also the fallback for the
  // draw below.
  int32_t first = -1;
  for (int32_t m = 0; m < 254 && first < 0; ++m) {
    if (s.my_magic[m] != 0) first = m;
  }
  if (first < 0) {
    show_msg_battle(g, SJ("なにも起きなかった..."));
    return After::Stop;
  }
  int32_t d = rnd(g, 254);
  // Redraws until a known magic comes up. Once kDrawBound draws have failed it takes first, whose
  // entry is not 0, so the loop ends even when few magics are known.
  for (int n = 1; at(s.my_magic, d) == 0; ++n) {
    d = n < kDrawBound ? rnd(g, 254) : first;
  }
  flash(g, 14);
  show_msg_battle(g, SJ("マジック【") + at(s.magic_name, d) + SJ("】の熟練度が") + dec(v) + SJ("上がった!"));
  int32_t& p = s.my_magic[static_cast<size_t>(d)];
  p += v;
  // Proficiency stops at 99: 95 plus 10 gives 99.
  if (p > 99) p = 99;
  refresh_status(g);
  return After::Close;
}

}  // namespace

After simple_item(Game& g, int32_t i, int32_t kind, int32_t v) {
  GameState& s = g.s;
  for (const Plain& p : kPlain) {
    if (p.kind == kind) {
      plain(g, p, v);
      return After::Close;
    }
  }
  for (const Trade& t : kTrades) {
    if (t.kind == kind) {
      trade(g, t, v);
      return After::Close;
    }
  }
  switch (kind) {
    case 3: return polish(g, s.my_wepon, "武器【", "武器を装備していないので使用できません", v);
    case 4: return polish(g, s.my_manto, "マント【", "マントを装備していないので使用できません", v);
    case 5: show_msg_battle(g, SJ("「") + at(s.item_name, i) + SJ("」は音もなく砕け散ってしまった...")); break;
    case 21:
      flash(g, 14);
      show_msg(g, SJ("不思議な力が満ちてくる...."));
      add_msg(g, SJ("スペシャリストの記憶がほんの少し蘇った。"));
      break;
    case 24:
      flash(g, 5);
      show_msg_battle(g, SJ("HPが完全回復した!"));
      s.my_hp = s.my_maxhp;
      refresh_status(g);
      break;
    case 25: return partner_tonic(g, v);
    case 26:
      flash(g, 5);
      show_msg(g, SJ("HP・MPが完全回復した!"));
      s.my_hp = s.my_maxhp;
      s.my_mp = s.my_maxmp;
      refresh_status(g);
      add_msg(g, SJ("ステータスが通常に戻った!"));
      s.my_st1 = 0;
      refresh_status(g);
      break;
    case 27: return magic_training(g, v);
    case 28:
      flash(g, 5);
      show_msg_battle(g, SJ("HPが") + dec(v) + SJ("回復した!"));
      s.my_hp += v;
      refresh_status(g);
      flash(g, 14);
      // The HP is already added by now; any job but kMoonFolk then falls asleep, which replaces
      // whatever first status was set.
      if (s.my_job != job::kMoonFolk) {
        add_msg(g, SJ("眠ってしまった..."));
        s.my_st1 = st1::kSleep;
        refresh_status(g);
      }
      break;
    case 83:
    case 84: {
      flash(g, kind == 83 ? 5 : 14);
      // The references let both kinds share the steps below: 83 raises my_hp and lowers itami, 84
      // raises my_ark and lowers mu. The loss is 1 whatever v is, and stops at 0.
      I32& gain = kind == 83 ? s.my_hp : s.my_ark;
      I32& loss = kind == 83 ? s.itami : s.mu;
      show_msg(g, (kind == 83 ? SJ("HPが") : SJ("ARKが")) + dec(v) + SJ("回復した!"));
      gain += v;
      refresh_status(g);
      add_msg(g, kind == 83 ? SJ("【痛み】が1減った!") : SJ("【無】が1減った!"));
      loss -= 1;
      if (loss < 0) loss = 0;
      refresh_status(g);
      break;
    }
    case 91: {
      // One Ark, plus one more for each full 100 of v: v = 99 costs 1, v = 250 costs 3.
      const int32_t cost = v / 100 + 1;
      flash(g, 5);
      show_msg_battle(g, SJ("HPが") + dec(v) + SJ("回復した!"));
      s.my_hp += v;
      refresh_status(g);
      add_msg(g, SJ("おなかを壊してArkが") + dec(cost) + SJ("減少してしまった。"));
      s.my_ark -= cost;
      refresh_status(g);
      break;
    }
    case 92:
    case 96: show_msg_battle(g, SJ("なにも起きなかった...")); return After::Stop;
    default: break;  // no effect of its own; a consumable is still used up
  }
  return After::Close;
}

}  // namespace holon
