// The status items (kind 23: cures, the player's second status, the enemy's statuses, cuts of
// the enemy's maximum HP and three small attacks) and the three summons (kinds 201..203).
#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "form/game_error.h"
#include "items/items.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

bool in_battle(const Game& g) { return g.f.e_state_box.visible; }

// Which sub-effects work only in battle: (a) do nothing outside, (b) are attacks.
enum class Only { Anywhere, BattleA, BattleB };

// A sub-effect that sets one status.
struct SetStatus {
  int32_t v;
  Only only;
  int32_t flash;
  const char* msg;
  I32 GameState::*status;
  int32_t code;
};

constexpr SetStatus kStatuses[] = {
    {0, Only::Anywhere, 5, "第２ステータスが通常に戻った!", &GameState::my_st2, 0},
    {1, Only::Anywhere, 5, "第１ステータスが通常に戻った!", &GameState::my_st1, 0},
    {2, Only::Anywhere, 5, "【癒し】状態にした!", &GameState::my_st2, 1},
    {3, Only::Anywhere, 14, "【攻撃力】が1.5倍になった!", &GameState::my_st2, 2},
    {4, Only::Anywhere, 14, "【攻撃力】が2倍になった!", &GameState::my_st2, 3},
    {5, Only::Anywhere, 14, "【防御力】が2倍になった!", &GameState::my_st2, 4},
    {6, Only::Anywhere, 14, "仲間の援護発動率が2倍になった!", &GameState::my_st2, 5},
    {7, Only::BattleA, 17, "敵を眠らせた!!", &GameState::e_st1, 2},
    {8, Only::BattleA, 17, "敵を石化させた!!", &GameState::e_st1, 3},
    {9, Only::BattleA, 8, "敵を毒化させた!!", &GameState::e_st1, 1},
    {10, Only::BattleA, 17, "敵を混乱させた!!", &GameState::e_st1, 4},
    {11, Only::BattleA, 17, "敵を暴走させた!!", &GameState::e_st1, 5},
    {12, Only::BattleA, 18, "敵の【防御力】を1/2にした!", &GameState::e_st2, 6},
    {13, Only::BattleA, 18, "敵の【防御力】を0にした!", &GameState::e_st2, 7},
    {14, Only::BattleA, 18, "敵の【攻撃力】を1/2にした!", &GameState::e_st2, 8},
    {19, Only::Anywhere, 14, "【魔反射】状態になった!!", &GameState::my_st2, 11},
    {20, Only::Anywhere, 14, "【魔吸収】状態になった!!", &GameState::my_st2, 12},
    {23, Only::BattleA, 17, "敵のステータスを元にもどした!!", &GameState::e_st1, 0},
    {24, Only::BattleA, 17, "敵のステータス２を元にもどした!!", &GameState::e_st2, 0},
    {25, Only::Anywhere, 14, "【物反射】状態になった!!", &GameState::my_st2, 9},
    {26, Only::Anywhere, 14, "【物吸収】状態になった!!", &GameState::my_st2, 10},
};

// Codes 15..18 cut the enemy's maximum HP by a tenth, a fifth, a third or a half.
constexpr int32_t kCutDivisor[] = {10, 5, 3, 2};

Only only_of(int32_t v) {
  if (v >= 15 && v <= 18) return Only::BattleA;
  if (v >= 27 && v <= 29) return Only::BattleB;
  for (const SetStatus& e : kStatuses) {
    if (e.v == v) return e.only;
  }
  return Only::Anywhere;
}

// The item attacks use the special-skill rule of deal_damage, whose proficiency term is taken
// at sel_no; for an item that index is an item, not a skill, so the attacks are made with no
// proficiency (sel_no outside the skill table reads 0) and sel_no is given back afterwards.
struct NoProficiency {
  explicit NoProficiency(GameState& s) : s_(s), kept_(s.sel_no) { s.sel_no = -1; }
  ~NoProficiency() { s_.sel_no = kept_; }
  NoProficiency(const NoProficiency&) = delete;
  NoProficiency& operator=(const NoProficiency&) = delete;

 private:
  GameState& s_;
  int32_t kept_;
};

void item_attack(Game& g, int32_t v) {
  GameState& s = g.s;
  s.act_kind = act::kSkill;
  NoProficiency guard(s);
  switch (v) {
    case 27:
      show_msg(g, s.my_name + SJ("は火をふいた!!"));
      deal_damage(g, 100);
      break;
    case 28:
      show_msg(g, SJ("弓矢狼の矢がどこからともなく降り注ぐ････!!"));
      deal_damage(g, 1);
      deal_damage(g, 1);
      break;
    default:
      show_msg(g, SJ("星がどこからともなく降り注ぐ････!!"));
      deal_damage(g, 1);
      show_msg(g, SJ("・・・・☆"));
      deal_damage(g, 1);
      show_msg(g, SJ("・・・・☆"));
      deal_damage(g, 1);
      break;
  }
}

// A summon's picture in nakama_cg2. A missing picture shows its error and the summon goes on.
void show_summon(Game& g, const char* file) {
  Picture& p = g.f.nakama_cg2;
  try {
    p.canvas.load(g.cgfile(file), g.pictures);
  } catch (const GameError& e) {
    g.host.error_box(e.text());
    p.canvas.resize(64, 64, clr::kBlack);
  }
  p.visible = true;
}

}  // namespace

After status_item(Game& g, int32_t v) {
  GameState& s = g.s;
  const Only only = only_of(v);
  if (only == Only::BattleA && !in_battle(g)) {
    show_msg_battle(g, SJ("何も起きなかった..."));
    return After::Stop;
  }
  if (only == Only::BattleB && !in_battle(g)) {
    show_msg_battle(g, SJ("戦闘中にしか使用できません。"));
    return After::Stop;
  }
  for (const SetStatus& e : kStatuses) {
    if (e.v != v) continue;
    flash(g, e.flash);
    show_msg(g, from_utf8(e.msg));
    s.*e.status = e.code;
    refresh_status(g);
    return After::Close;
  }
  if (v >= 15 && v <= 18) {
    const int32_t x = s.e_maxhp / kCutDivisor[v - 15];
    flash(g, 18);
    show_msg(g, SJ("敵の【最大HP】を") + dec(x) + SJ("消滅させた!!"));
    s.e_maxhp -= x;
    refresh_status(g);  // brings e_hp down to the new maximum
  } else if (v >= 27 && v <= 29) {
    item_attack(g, v);
  } else if (v == 30) {
    flash(g, 5);
    show_msg(g, SJ("毒が消えた!"));
    if (s.my_st1 == st1::kPoison) s.my_st1 = 0;
    refresh_status(g);
  }
  return After::Close;  // other codes do nothing and are used up
}

After summon_item(Game& g, int32_t i, int32_t kind) {
  GameState& s = g.s;
  // The summon takes its item at once, also when it is then refused; never below 0 (the row of
  // a summon refused outside battle stays listed until the list is filled again).
  int32_t* count = cell(s.my_item, i);
  const bool taken = count && *count >= 1;
  if (taken) *count -= 1;
  if (!in_battle(g)) {
    show_msg_battle(g, SJ("戦闘中にしか使用できません。"));
    return After::Stop;
  }
  if (!taken) return After::Stop;  // nothing to summon with
  s.act_kind = act::kFixed;
  switch (kind) {
    case 201:
      show_summon(g, "cloits.bmp");
      show_msg(g, SJ("どこからともなく【クロイツ】の鳴き声が聞こえる..."));
      add_msg(g, SJ("【クロイツ】の攻撃"));
      deal_damage(g, 555);
      break;
    case 202:
      show_summon(g, "pipe.bmp");
      show_msg(g, SJ("突然、超超巨大なパイプが現れた"));
      add_msg(g, SJ("＞ＨｅｂｉＴｈｅＨｅｂｉ"));
      deal_damage(g, 4444);
      take_damage(g, 4444);
      break;
    default:
      show_summon(g, "binta.bmp");
      show_msg(g, SJ("＞奥義ビンタキングタム"));
      for (int32_t most : {99, 999, 9999}) deal_damage(g, rnd(g, most));
      break;
  }
  hide_partner(g);
  refresh_status(g);
  return After::Close;
}

}  // namespace holon
