// The status items (kind 23) and the summons (kinds 201..203).
#include "items/items.h"
#include "items_fixture.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::sj;
using test::Strings;
using test::u8;

// Covers the items of kind 23, whose value picks the effect, and the summons of kinds 201 to 203.
// The setup writes picture files into the test's cg folder and sets the player's attack and
// intellect to 0, so that the expected damage can be worked out from the scripted rolls. Those
// rolls are queued before the use, in the order in which the attack draws them. In battle the
// results are read from seen(); outside it most lines do not pause, so the tests read the message
// caption instead.
struct StatusItemTest : test::ItemTest {
  void SetUp() override {
    ItemTest::SetUp();
    for (const char* file : {"cloits.bmp", "pipe.bmp", "binta.bmp"})
      test::write_bmp(tmp.path() / "cg" / file, 0x806040);
    s.my_at = 0;
    s.my_chi = 0;
  }
  // Item 10: kind 23 with sub-effect v, two owned; used once.
  void use(int32_t v, int32_t count = 2) {
    item(10, "護符", 23, v, count);
    reset();
    use_item(g, 10);
  }
};

TEST_F(StatusItemTest, StatusCodesSetTheirStatus) {
  struct Case {
    int32_t v;
    const char* fx;
    const char* msg;
    // Which of the four status fields, first or second, player or enemy, the code is expected to
    // write.
    I32 GameState::*status;
    int32_t code;
  };
  const Case cases[] = {
      {0, "fx5", "第２ステータスが通常に戻った!", &GameState::my_st2, 0},
      {1, "fx5", "第１ステータスが通常に戻った!", &GameState::my_st1, 0},
      {2, "fx5", "【癒し】状態にした!", &GameState::my_st2, 1},
      {3, "fx14", "【攻撃力】が1.5倍になった!", &GameState::my_st2, 2},
      {4, "fx14", "【攻撃力】が2倍になった!", &GameState::my_st2, 3},
      {5, "fx14", "【防御力】が2倍になった!", &GameState::my_st2, 4},
      {6, "fx14", "仲間の援護発動率が2倍になった!", &GameState::my_st2, 5},
      {7, "fx17", "敵を眠らせた!!", &GameState::e_st1, st1::kSleep},
      {8, "fx17", "敵を石化させた!!", &GameState::e_st1, st1::kStone},
      {9, "fx8", "敵を毒化させた!!", &GameState::e_st1, st1::kPoison},
      {10, "fx17", "敵を混乱させた!!", &GameState::e_st1, st1::kConfusion},
      {11, "fx17", "敵を暴走させた!!", &GameState::e_st1, st1::kBerserk},
      {12, "fx18", "敵の【防御力】を1/2にした!", &GameState::e_st2, 6},
      {13, "fx18", "敵の【防御力】を0にした!", &GameState::e_st2, 7},
      {14, "fx18", "敵の【攻撃力】を1/2にした!", &GameState::e_st2, 8},
      {19, "fx14", "【魔反射】状態になった!!", &GameState::my_st2, 11},
      {20, "fx14", "【魔吸収】状態になった!!", &GameState::my_st2, 12},
      {23, "fx17", "敵のステータスを元にもどした!!", &GameState::e_st1, 0},
      {24, "fx17", "敵のステータス２を元にもどした!!", &GameState::e_st2, 0},
      {25, "fx14", "【物反射】状態になった!!", &GameState::my_st2, 9},
      {26, "fx14", "【物吸収】状態になった!!", &GameState::my_st2, 10},
  };
  // One battle serves the whole table; without it the codes aimed at the enemy would be refused.
  enemy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    // All four fields start at something other than 0, so the cases that expect 0 (v 0, 1, 23 and
    // 24) prove that the status was really cleared.
    s.my_st1 = st1::kConfusion;
    s.my_st2 = 7;
    s.e_st1 = st1::kStone;
    s.e_st2 = 9;
    use(c.v);
    EXPECT_EQ(seen(), (Strings{c.fx, c.msg}));
    EXPECT_EQ(s.*c.status, c.code);
    EXPECT_EQ(s.my_item[10], 1);
  }
}

TEST_F(StatusItemTest, EnemyCodesAndAttacksAreRefusedOutsideBattle) {
  f.list_l.caption = "pane";
  for (int32_t v : {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 23, 24, 27, 28, 29}) {
    SCOPED_TRACE(v);
    // Known values before each use, so that a refused code that still changed the enemy would be
    // noticed.
    s.e_st1 = s.e_st2 = 0;
    s.e_maxhp = 100;
    use(v);
    EXPECT_TRUE(seen().empty());  // no pause outside battle
    // The three attacks, 27 to 29, have a refusal line of their own; the status and maximum HP
    // codes share the general one.
    EXPECT_EQ(u8(f.moji_l.caption), v >= 27 ? "戦闘中にしか使用できません。" : "何も起きなかった...");
    // Still two units: a refusal does not cost the item.
    EXPECT_EQ(s.my_item[10], 2);
    EXPECT_EQ(s.e_st1, 0);
    EXPECT_EQ(s.e_st2, 0);
    EXPECT_EQ(s.e_maxhp, 100);
    EXPECT_EQ(f.list_l.caption, "pane");
  }
  // The player's own statuses work anywhere.
  use(2);
  EXPECT_EQ(s.my_st2, 1);
  EXPECT_EQ(s.my_item[10], 1);
}

TEST_F(StatusItemTest, MaximumHpCuts) {
  struct Case {
    // cut is the amount both taken from the maximum and named in the message; hp_after is the
    // health left.
    int32_t v, maxhp, hp, cut, hp_after;
  };
  // The cuts are a tenth, a fifth, a third and a half, rounded down: 100 / 3 gives 33, 101 / 2
  // gives 50. With a maximum of 1 the half is 0, so the enemy keeps 1. In the second case the
  // health of 30 is already below the new maximum of 80 and stays.
  const Case cases[] = {
      {15, 100, 100, 10, 90},  // at full health both values are cut
      {16, 100, 30, 20, 30},  {17, 100, 100, 33, 67}, {18, 101, 101, 50, 51}, {18, 1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v * 1000 + c.maxhp);
    enemy(c.maxhp);
    // Set after enemy(), so that the health can differ from the maximum.
    s.e_hp = c.hp;
    use(c.v);
    EXPECT_EQ(seen(), (Strings{"fx18", "敵の【最大HP】を" + std::to_string(c.cut) + "消滅させた!!"}));
    EXPECT_EQ(s.e_maxhp, c.maxhp - c.cut);
    EXPECT_EQ(s.e_hp, c.hp_after);
  }
}

TEST_F(StatusItemTest, AntidoteCuresPoisonOnlyAndUnknownCodesDoNothing) {
  for (int32_t first : {st1::kPoison, st1::kSleep}) {
    s.my_st1 = first;
    use(30);
    EXPECT_EQ(seen(), (Strings{"fx5", "毒が消えた!"}));  // a pause also outside battle
    // The line appears and the item is used up in both rounds, but sleep is left as it was.
    EXPECT_EQ(s.my_st1, first == st1::kPoison ? 0 : st1::kSleep);
    EXPECT_EQ(s.my_item[10], 1);
  }
  for (int32_t v : {21, 22, 31, -1}) {
    SCOPED_TRACE(v);
    // Emptied first, so that an empty caption afterwards proves that no line was written.
    f.moji_l.caption.clear();
    use(v);
    EXPECT_TRUE(seen().empty());
    EXPECT_EQ(f.moji_l.caption, "");
    EXPECT_EQ(s.my_item[10], 1);
  }
}

// The attacks use the special-skill rule without a proficiency: roll + power + level 1 with the
// attack value 0 here. The chosen item index is given back afterwards.
TEST_F(StatusItemTest, ItemAttacks) {
  struct Case {
    int32_t v;
    // The draws in the order the attack makes them, each with its range and its result.
    std::vector<ScriptedRng::Draw> rolls;
    Strings seen;
    int32_t damage;
  };
  // Each strike first draws from 20: 0 is a critical hit, 1 a miss, and 5 a plain hit. Unless it
  // missed, it then draws from 2 and adds power and level. Item 27 gives 0 + 100 + 1 = 101. For
  // item 29 the power is 1: 0 + 1 + 1 = 2, then the same 2 tripled to 6 by the critical hit, then
  // 1 + 1 + 1 = 3, in all 11.
  const Case cases[] = {
      {27, {{20, 5}, {2, 0}}, {"ソルベアは火をふいた!!", "fx1", "+101のダメージを与えた!!"}, 101},
      {28,
       {{20, 5}, {2, 1}, {20, 1}},
       {"弓矢狼の矢がどこからともなく降り注ぐ････!!", "fx1", "+3のダメージを与えた!!", "+MISS!!"},
       3},
      {29,
       {{20, 5}, {2, 0}, {20, 0}, {2, 0}, {20, 5}, {2, 1}},
       {"星がどこからともなく降り注ぐ････!!", "fx1", "+2のダメージを与えた!!", "・・・・☆", "fx1", "+クリティカル!!",
        "+6のダメージを与えた!!", "・・・・☆", "fx1", "+3のダメージを与えた!!"},
       11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    enemy(1000);
    // The attack may use the selection for itself, so a known index is set here and expected back
    // below.
    s.sel_no = 10;
    s.my_extra[10] = 90;  // not a skill in use: no bonus
    for (auto d : c.rolls) rng.push(d.n, d.value);
    use(c.v);
    EXPECT_EQ(seen(), c.seen);
    EXPECT_EQ(s.e_hp, 1000 - c.damage);
    EXPECT_EQ(s.act_kind, act::kSkill);
    EXPECT_EQ(s.sel_no, 10);
    EXPECT_EQ(s.my_item[10], 1);
  }
}

TEST_F(StatusItemTest, AnAttackItemCanWinTheBattle) {
  item(10, "火炎瓶", 23, 27, 1);
  // 50 HP against 101 damage, so the one strike decides the battle.
  enemy(50);
  open_items();
  choose("火炎瓶");
  reset();
  draws({{20, 5}, {2, 0}});  // 101 damage
  draws({{2, 0}, {4, 1}});  // no Ark, no drop
  press_ok();
  // There is no enemy line after the victory, and no draw is queued for an enemy turn.
  const Strings want{"【火炎瓶】を使った。",     "ソルベアは火をふいた!!", "fx1",
                     "+101のダメージを与えた!!", "スライムを見事倒した!!", "お金15円を入手!!",
                     "+経験値9を入手!!"};
  EXPECT_EQ(seen(), want);
  // Victory closes the battle: the enemy's box is gone and the main commands are back.
  EXPECT_FALSE(f.e_state_box.visible);
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_EQ(s.my_item[10], 0);
}

TEST_F(StatusItemTest, Summons) {
  struct Case {
    int32_t kind;
    std::vector<ScriptedRng::Draw> rolls;
    Strings seen;
    int32_t damage;
  };
  // The damage is a base plus the draw from 2: 555 + 0 for kind 201. Kind 203 draws a new base for
  // each strike, giving 50 + 0 = 50 and 500 + 1 = 501, where the critical hit does not multiply.
  // The third strike misses on a 1 and draws nothing more, so the total is 551.
  const Case cases[] = {
      {201,
       {{20, 5}, {2, 0}},
       {"どこからともなく【クロイツ】の鳴き声が聞こえる...", "+【クロイツ】の攻撃", "fx0", "+555のダメージを与えた!!"},
       555},
      {203,
       {{99, 50}, {20, 5}, {2, 0}, {999, 500}, {20, 0}, {2, 1}, {9999, 9000}, {20, 1}},
       {"＞奥義ビンタキングタム", "fx0", "+50のダメージを与えた!!", "+クリティカル!!", "fx0",
        "+501のダメージを与えた!!", "+MISS!!"},
       551},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    enemy(10000);
    // Starts as a different action, so that kFixed afterwards must come from the summon itself.
    s.act_kind = act::kItemUse;
    item(c.kind, "召喚石", c.kind, 0, 2);
    for (auto d : c.rolls) rng.push(d.n, d.value);
    reset();
    use_item(g, c.kind);
    EXPECT_EQ(seen(), c.seen);
    EXPECT_EQ(s.e_hp, 10000 - c.damage);
    EXPECT_EQ(s.act_kind, act::kFixed);
    EXPECT_EQ(s.my_item[c.kind], 1);
    EXPECT_FALSE(f.nakama_cg2.visible);
  }
}

// The pipe hits the player too; the closing victory check then settles the death.
TEST_F(StatusItemTest, ThePipeCanKillThePlayer) {
  enemy(10000);
  item(202, "パイプ", 202, 0, 1);
  // The first two draws are the strike, 4444 + 0. The last one belongs to the player's death.
  draws({{20, 5}, {2, 0}, {10, 3}});
  use_item(g, 202);
  const Strings want{
      "突然、超超巨大なパイプが現れた", "+＞ＨｅｂｉＴｈｅＨｅｂｉ",     "fx0",
      "+4444のダメージを与えた!!",      "+4449のダメージをくらった!!",   "なんとソルベアは死んでしまった....",
      "お金が半分になってしまった....", "+Arkが半分になってしまった...."};
  EXPECT_EQ(seen(), want);
  EXPECT_EQ(s.e_hp, 10000 - 4444);
  EXPECT_EQ(s.die_count, 1);
  EXPECT_FALSE(f.e_state_box.visible);
  EXPECT_EQ(s.my_item[202], 0);
}

// Outside battle a summon is refused but its item is taken; the count never goes below 0.
TEST_F(StatusItemTest, SummonsOutsideBattleLoseTheItem) {
  item(201, "笛", 201, 0, 1);
  f.list_l.caption = "pane";
  // The first round takes the only unit; the second starts with none and must leave the count at
  // 0.
  for (int n = 0; n < 2; ++n) {
    use_item(g, 201);
    EXPECT_EQ(u8(f.moji_l.caption), "戦闘中にしか使用できません。");
    EXPECT_EQ(s.my_item[201], 0);
    EXPECT_EQ(f.list_l.caption, "pane");
  }
  EXPECT_TRUE(seen().empty());
}

// The last summon used from the rare item list: that list is filled again without it.
TEST_F(StatusItemTest, LastSummonLeavesTheRareList) {
  item(201, "笛", 201, 0, 1);
  item(150, "謎の鍵", 150, 0, 1);
  enemy(10000);
  open_items("rea_b");
  choose("笛");
  // A plain hit of 555 leaves the enemy alive with 10000 HP, so the battle goes on and the enemy's
  // turn needs the stumble queued next.
  draws({{20, 5}, {2, 0}});
  stumble();
  press_ok();
  EXPECT_EQ(s.my_item[201], 0);
  // Stops the test if the list has another length, because the next line reads row 0.
  ASSERT_EQ(f.list.rows.size(), 1u);
  EXPECT_EQ(u8(f.list.rows[0]), "謎の鍵");
  EXPECT_TRUE(f.battle_com.visible);
}

}  // namespace
}  // namespace holon
