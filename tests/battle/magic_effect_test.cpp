// The effect of each magic in battle and the ending every cast shares.
#include <functional>

#include "battle/battle.h"
#include "battle_fixture.h"
#include "core/core.h"
#include "state/codes.h"

namespace holon {
namespace {

using Strings = std::vector<std::string>;

struct MagicEffectTest : test::BattleTest {
  void SetUp() override {
    BattleTest::SetUp();
    enemy(100, 5);
    s.act_kind = act::kMagic;  // the player casts
    s.sel_no = 30;  // a magic without proficiency: no bonus in the damage formula
    // HP well below its maximum leaves room for a heal to show in full.
    s.my_maxhp = 50;
    s.my_hp = 20;
  }
  // The enemy's turn ends at once: it stumbles.
  void stumble() { draws({{30, 0}}); }
  const Strings kStumble{"スライムの攻撃", "+スライムはつまづいた。"};
};

// Damage magics: power by the player's attributes and the enemy's element. The player's magic
// damage is roll + power + level 1, so the message shows power + 1 with a roll of 0.
TEST_F(MagicEffectTest, DamageByElement) {
  struct Case {
    int32_t m, element;
    std::function<void(GameState&)> attrs;
    Strings lines;  // before the damage line
    int32_t damage;
  };
  auto none = [](GameState&) {};
  // A favourable element doubles the power and an unfavourable one halves it, dropping the
  // fraction, before the 1 is added. Magic 0 has power 5: 5 + 1 = 6, 10 + 1 = 11, 2 + 1 = 3. Magic
  // 16 has 103 with these attributes: 206 + 1 = 207 and 51 + 1 = 52.
  const Case cases[] = {
      {0, 0, none, {}, 6},
      {0, 2, none, {"+効果UP!!"}, 11},
      {0, 1, none, {"+効果DOWN!!"}, 3},
      {1, 1, none, {"+効果UP!!"}, 11},
      {1, 2, none, {"+効果DOWN!!"}, 3},
      {3, 4, none, {}, 11},
      {7, 0, [](GameState& st) { st.yume = 10, st.kami = 4; }, {}, 85},
      {7, 2, [](GameState& st) { st.yume = 10, st.kami = 4; }, {"+効果DOWN!!"}, 43},
      {11, 0, [](GameState& st) { st.tyusei = 30; }, {"+効果UP!!"}, 201},
      {11, 1, [](GameState& st) { st.tyusei = 30; }, {"+効果DOWN!!"}, 51},
      {15, 3, [](GameState& st) { st.kami = 5, st.itami = 5; }, {"+効果UP!!"}, 221},
      {15, 4, [](GameState& st) { st.kami = 5, st.itami = 5; }, {"+効果DOWN!!"}, 56},
      {16, 1, [](GameState& st) { st.mu = 1, st.kagaku = 2; }, {"+効果UP!!"}, 207},
      {16, 3, [](GameState& st) { st.mu = 1, st.kagaku = 2; }, {"+効果DOWN!!"}, 52},
      {17, 2, [](GameState& st) { st.kedakasa = 3, st.tyusei = 7; }, {"+効果UP!!"}, 261},
      {17, 0, [](GameState& st) { st.kedakasa = 3, st.tyusei = 7; }, {"+効果DOWN!!"}, 66},
      {18, 4, [](GameState& st) { st.yume = 50, st.tenma = 0; }, {"+効果UP!!"}, 501},
      {18, 0, [](GameState& st) { st.yume = 50, st.tenma = 0; }, {}, 251},
      {18, 3, [](GameState& st) { st.yume = 0, st.tenma = 100; }, {"+効果DOWN!!"}, 51},
      {19, 3, [](GameState& st) { st.kagaku = 7; }, {}, 208},
      {20, 0, [](GameState& st) { st.kagaku = 7; }, {}, 1014},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m * 10 + c.element);
    forget();
    // Enough HP to outlive the strongest hit, 1014, since a dead enemy would not take the turn
    // that the expected lines end with.
    enemy(5000, 5);
    s.e_element = c.element;
    // The attributes are not reset between cases, so a row has to set whatever its own power
    // depends on, as the rows of magic 18 do with both yume and tenma.
    c.attrs(s);
    draws({{20, 5}, {2, 0}});
    stumble();
    magic_effect(g, c.m);
    Strings want = c.lines;
    want.push_back("+" + std::to_string(c.damage) + "のダメージを与えた!!");
    want.insert(want.end(), kStumble.begin(), kStumble.end());
    EXPECT_EQ(said(), want);
    EXPECT_EQ(s.e_hp, 5000 - c.damage);
  }
}

// Status magics, with the partner casting so that no enemy turn follows.
TEST_F(MagicEffectTest, StatusMagicsAndResistance) {
  struct Case {
    int32_t m, element;
    std::vector<ScriptedRng::Draw> rolls;
    const char* line;
    int32_t e_st1, e_hp;
  };
  // An empty roll list is part of the expectation: magic 6 on element 3 and magic 10 on elements 3
  // and 4 fail without rolling, while magic 5 rolls even against an element that resists it. Magic
  // 10 is also the reverse of the others in its roll: 0 succeeds, and leaves the enemy 1 HP.
  const Case cases[] = {
      {4, 0, {{3, 1}}, "+スライムは眠ってしまった", st1::kSleep, 60},
      {4, 3, {{3, 0}}, "+スライムの耳にその歌は届かなかった", 0, 60},
      {5, 1, {{2, 1}}, "+スライムは石化してしまった!!", st1::kStone, 60},
      {5, 0, {{2, 1}}, "+スライムには効かなかった。", 0, 60},  // elements 0 and 3 resist whatever the roll
      {5, 3, {{2, 1}}, "+スライムには効かなかった。", 0, 60},
      {5, 4, {{2, 0}}, "+スライムには効かなかった。", 0, 60},
      {6, 2, {{3, 2}}, "+スライムは混乱してしまった!!", st1::kConfusion, 60},
      {6, 2, {{3, 0}}, "+スライムには効かなかった。", 0, 60},
      {6, 3, {}, "+効かなかった...", 0, 60},
      {8, 0, {{3, 1}}, "+スライムは暴走した!!", st1::kBerserk, 60},
      {8, 0, {{3, 0}}, "+スライムには効かなかった。", 0, 60},
      {9, 0, {{3, 1}}, "+スライムは感染した!!", st1::kInfection, 60},
      {9, 0, {{3, 0}}, "+スライムには効かなかった。", 0, 60},
      {10, 0, {{2, 0}}, "+スライムの魂を抜いた!!", 0, 1},
      {10, 2, {{2, 1}}, "+失敗した...", 0, 60},
      {10, 3, {}, "+効かなかった...", 0, 60},
      {10, 4, {}, "+効かなかった...", 0, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m * 10 + c.element);
    forget();
    enemy(100, 5);
    // Set after enemy(), below the maximum of 100, so that a change of HP in either direction
    // would show.
    s.e_hp = 60;
    s.e_element = c.element;
    // The visible portrait is what marks the cast as the partner's; act_kind still says the
    // player's magic.
    f.nakama_cg2.visible = true;
    for (auto d : c.rolls) rng.push(d.n, d.value);
    magic_effect(g, c.m);
    EXPECT_EQ(said(), Strings{c.line});
    EXPECT_EQ(s.e_st1, c.e_st1);
    EXPECT_EQ(s.e_hp, c.e_hp);
    EXPECT_FALSE(f.battle_com.visible);  // the partner's caller goes on, not the enemy
    // Proves that a magic expected to roll did so, as a scripted roll left over would be counted
    // here.
    EXPECT_EQ(rng.left(), 0u);
  }
}

TEST_F(MagicEffectTest, HealingAndClearingStatuses) {
  // Magic 2: maxhp / 5 + kami + chi + its own proficiency.
  s.kami = 2;
  s.my_chi = 3;
  s.my_magic[2] = 4;
  stumble();
  magic_effect(g, 2);
  EXPECT_EQ(said(), (Strings{"+HPを19回復した!", "スライムの攻撃", "+スライムはつまづいた。"}));
  // 50 / 5 + 2 + 3 + 4 = 19, and 20 + 19 = 39, which stays under the maximum of 50.
  EXPECT_EQ(s.my_hp, 39);

  // Magic 12 clears the player's first status, magic 13 the enemy's second.
  forget();
  s.my_st1 = st1::kConfusion;
  stumble();
  magic_effect(g, 12);
  // Looks at the first line alone, because the enemy's stumbling turn adds its own lines after it.
  EXPECT_EQ(said().front(), "第１ステータスが通常に戻った!!");
  EXPECT_EQ(s.my_st1, 0);
  forget();
  s.e_st2 = 8;
  stumble();
  magic_effect(g, 13);
  EXPECT_EQ(said().front(), "敵の第２ステータスを解除させた!!");
  EXPECT_EQ(s.e_st2, 0);
}

TEST_F(MagicEffectTest, FullHealMayHealEitherSideBothOrNeither) {
  struct Case {
    int32_t mine, theirs;
    Strings lines;
    int32_t my_hp, e_hp;
  };
  // A roll of 0 fails and the others tried here, 1 and 4, heal. The two sides roll separately, so
  // one may heal without the other.
  const Case cases[] = {
      {1, 1, {"+ＨＰが完全回復した", "+敵のＨＰが完全回復した"}, 50, 100},
      {0, 1, {"+ソルベアは回復しなかった", "+敵のＨＰが完全回復した"}, 20, 100},
      {4, 0, {"+ＨＰが完全回復した", "+スライムは回復しなかった"}, 50, 60},
      {0, 0, {"+ソルベアは回復しなかった", "+スライムは回復しなかった"}, 20, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mine * 10 + c.theirs);
    forget();
    s.my_hp = 20;
    s.e_hp = 60;
    // The player's roll comes first, then the enemy's.
    draws({{5, c.mine}, {5, c.theirs}});
    stumble();
    magic_effect(g, 14);
    Strings want = c.lines;
    want.insert(want.end(), kStumble.begin(), kStumble.end());
    EXPECT_EQ(said(), want);
    EXPECT_EQ(s.my_hp, c.my_hp);
    EXPECT_EQ(s.e_hp, c.e_hp);
  }
}

TEST_F(MagicEffectTest, AKillingCastWinsAndTheEnemyDoesNotAct) {
  s.e_hp = 10;
  // No stumble is scripted here: after these two damage rolls the next ones belong to the victory,
  // so an enemy turn would find the wrong roll.
  draws({{20, 5}, {2, 0}});
  draws({{2, 0}, {4, 1}});  // the rewards' rolls
  magic_effect(g, 20);
  const Strings lines = said();
  // Guards the two indexed reads below; the lines about the rewards may follow them and are not
  // checked.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "+1000のダメージを与えた!!");
  EXPECT_EQ(lines[1], "スライムを見事倒した!!");
  EXPECT_FALSE(f.e_state_box.visible);
  EXPECT_FALSE(f.battle_com.visible);
}

}  // namespace
}  // namespace holon
