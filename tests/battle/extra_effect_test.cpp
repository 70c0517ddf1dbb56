// The effect of each special skill in battle: learning, stealing, the damage skills, the gambles
// and the desperation attacks, and the ending they share or skip.
#include <functional>

#include "battle/battle.h"
#include "battle_fixture.h"
#include "core/core.h"
#include "state/codes.h"

namespace holon {
namespace {

using test::sj;
using test::u8;
using Strings = std::vector<std::string>;
using Draws = std::vector<ScriptedRng::Draw>;

struct ExtraEffectTest : test::BattleTest {
  void SetUp() override {
    BattleTest::SetUp();
    enemy(100, 5);
    s.act_kind = act::kSkill;  // the player uses a skill
    s.sel_no = 30;  // a skill without proficiency: no bonus in the damage formula
    s.my_maxhp = 50;
    s.my_hp = 20;
  }
  void push(const Draws& d) {
    for (auto x : d) rng.push(x.n, x.value);
  }
  // The enemy's turn ends at once: it stumbles.
  void stumble() { draws({{30, 0}}); }
  Strings with_stumble(Strings lines) {
    lines.push_back("スライムの攻撃");
    lines.push_back("+スライムはつまづいた。");
    return lines;
  }
};

TEST_F(ExtraEffectTest, Learning) {
  struct Case {
    const char* what;
    int32_t learn, tyusei, prof, e_hp;
    bool known;
    Draws rolls;
    Strings lines;
    int32_t magic3, extra7;
  };
  const Case cases[] = {
      {"full HP: 10 %", 3, 0, 1, 100, false, {{10, 1}}, {"成功率 > 10％", "+失敗した!!"}, 0, 0},
      {"half HP: 14 %", 3, 0, 1, 50, false, {{7, 1}}, {"成功率 > 14％", "+失敗した!!"}, 0, 0},
      {"almost dead: still 14 %", 3, 0, 1, 1, false, {{7, 1}}, {"成功率 > 14％", "+失敗した!!"}, 0, 0},
      {"odds never below 1 in 2", 3, 200, 99, 1, false, {{2, 1}}, {"成功率 > 50％", "+失敗した!!"}, 0, 0},
      {"a magic",
       3,
       0,
       1,
       100,
       false,
       {{10, 0}},
       {"成功率 > 10％", "+グレイト!!", "+マジック【m3】をラーニングした!!"},
       1,
       0},
      {"a skill",
       107,
       0,
       1,
       100,
       false,
       {{10, 0}},
       {"成功率 > 10％", "+グレイト!!", "+特殊【x7】をラーニングした!!"},
       0,
       1},
      {"100 teaches nothing", 100, 0, 1, 100, false, {{10, 0}}, {"成功率 > 10％", "+グレイト!!"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forget();
    enemy(100, 5);
    s.e_hp = c.e_hp;
    s.e_learn = c.learn;
    s.tyusei = c.tyusei;
    s.my_extra[1] = c.prof;
    s.my_magic[3] = 0;
    s.my_extra[7] = 0;
    s.magic_name[3] = sj("m3");
    s.extra_name[7] = sj("x7");
    push(c.rolls);
    stumble();
    extra_effect(g, 1);
    EXPECT_EQ(said(), with_stumble(c.lines));
    EXPECT_EQ(s.my_magic[3], c.magic3);
    EXPECT_EQ(s.my_extra[7], c.extra7);
  }
}

// Nothing to teach ends the skill at once: the enemy acts without a victory check, even with the
// enemy at 0 HP.
TEST_F(ExtraEffectTest, NothingToLearnEndsEarly) {
  for (int32_t learn : {0, 3, 107}) {
    SCOPED_TRACE(learn);
    forget();
    enemy(100, 5);
    s.e_learn = learn;
    s.my_magic[3] = 5;
    s.my_extra[7] = 1;
    stumble();
    extra_effect(g, 1);
    EXPECT_EQ(said(), with_stumble({"この敵からは何も覚えられないようだ"}));
  }
}

TEST_F(ExtraEffectTest, Stealing) {
  struct Case {
    const char* what;
    int32_t x, e_item, kind, held, e_hp;
    Draws rolls;
    Strings lines;
    int32_t count, e_item_after;
  };
  const Case cases[] = {
      {"odds, success",
       4,
       150,
       0,
       5,
       100,
       {{10, 0}},
       {"成功率 > 10％", "+グレイト!!", "+ITEM【謎の鍵】を盗んだ!!"},
       1,
       -1},
      {"odds at half HP", 4, 150, 0, 0, 50, {{9, 1}}, {"成功率 > 11％", "+失敗した!!"}, 0, 150},
      {"event item",
       5,
       150,
       150,
       0,
       100,
       {},
       {"成功率 > 100％", "+グレイト!!", "+不思議なITEM【謎の鍵】を盗んだ!!"},
       1,
       -1},
      {"event item already held", 5, 150, 150, 1, 100, {}, {"+何も持っていない"}, 1, 150},
      {"already stolen", 4, -1, 0, 0, 100, {}, {"+何も持っていない"}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forget();
    enemy(100, 5);
    s.e_hp = c.e_hp;
    s.e_item = c.e_item;
    s.item_kind[150] = c.kind;
    s.my_item[150] = c.held;
    push(c.rolls);
    stumble();
    extra_effect(g, c.x);
    EXPECT_EQ(said(), with_stumble(c.lines));
    EXPECT_EQ(s.my_item[150], c.count);
    EXPECT_EQ(s.e_item, c.e_item_after);
  }
}

TEST_F(ExtraEffectTest, StealingARandomItemFindsOneAndEndsEarly) {
  s.e_item = 0;
  draws({{3, 1}, {499, 5}, {100, 1}, {300, 1}});  // random_find: 2 of item 5
  stumble();
  extra_effect(g, 5);
  EXPECT_EQ(said(),
            with_stumble({"成功率 > 100％", "+グレイト!!", "ITEM「" + u8(s.item_name[5]) + "」を2コ見つけた!!"}));
  EXPECT_EQ(s.e_item, -1);
  EXPECT_TRUE(f.e_state_box.visible);

  // A second attempt finds nothing.
  forget();
  stumble();
  extra_effect(g, 4);
  EXPECT_EQ(said(), with_stumble({"+何も持っていない"}));
}

// Skill 9: a blow, then one chance in five of a silent steal. A blow that kills followed by a
// steal with nothing to take ends early: the enemy's turn begins, finds the enemy beaten and ends
// the battle before the enemy acts.
TEST_F(ExtraEffectTest, SilentSteal) {
  s.mu = 4;
  s.e_item = 150;
  draws({{20, 5}, {2, 0}, {5, 0}});
  stumble();
  extra_effect(g, 9);
  EXPECT_EQ(said(), with_stumble({"+10のダメージを与えた!!", "+グレイト!!", "+不思議なITEM【謎の鍵】を盗んだ!!"}));
  EXPECT_EQ(s.my_item[150], 1);

  forget();
  s.e_hp = 5;
  draws({{20, 5}, {2, 0}, {5, 0}});
  draws({{2, 0}, {4, 1}});  // the rewards' rolls
  extra_effect(g, 9);
  const Strings lines = said();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "+10のダメージを与えた!!");
  EXPECT_EQ(lines[1], "スライムを見事倒した!!");
  EXPECT_FALSE(f.e_state_box.visible);
}

// Damage skills: skill damage is roll + power + level 1 here, so the message shows power + 1.
TEST_F(ExtraEffectTest, DamageByElementAndJob) {
  struct Case {
    int32_t x, element, job;
    std::function<void(GameState&)> attrs;
    Draws extra;  // draws the skill makes before the damage roll
    Strings lines;  // before the damage line
    int32_t damage;
  };
  auto none = [](GameState&) {};
  const Case cases[] = {
      {0, 1, job::kHuman, none, {}, {}, 6},
      {0, 0, job::kHuman, none, {}, {"+効果DOWN!!"}, 3},
      {0, 0, job::kSwordSaint, none, {}, {"+効果DOWN!!"}, 5},
      {17, 0, job::kSwordSaint, none, {}, {"+効果DOWN!!"}, 8},
      {18, 2, job::kHuman, none, {}, {}, 41},
      {18, 0, job::kHuman, none, {}, {"+効果DOWN!!"}, 21},
      {8, 0, job::kSwordSaint, none, {{50, 21}}, {}, 43},
      {14, 1, job::kHuman, [](GameState& st) { st.yasei = 10; }, {}, {"+効果UP!!", "+＞ガブッ"}, 121},
      {14, 2, job::kHuman, [](GameState& st) { st.yasei = 10; }, {}, {"+効果DOWN!!", "+＞ガブッ"}, 31},
      {19, 3, job::kAsura, [](GameState& st) { st.tenma = 60; }, {}, {"+効果DOWN!!"}, 166},
      {19, 4, job::kHuman, [](GameState& st) { st.tenma = 60; }, {}, {"+効果UP!!"}, 221},
      {20, 3, job::kHuman, [](GameState& st) { st.itami = 10; }, {}, {"+効果UP!!"}, 221},
      {20, 4, job::kHuman, [](GameState& st) { st.itami = 10; }, {}, {"+効果DOWN!!"}, 56},
      {21, 4, job::kHuman, [](GameState& st) { st.mu = 3; }, {}, {"+効果DOWN!!"}, 52},
      {21, 3, job::kHuman, [](GameState& st) { st.mu = 3; }, {}, {}, 154},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.element * 100 + c.job);
    forget();
    reset_state(s);
    s.my_name = sj("ソルベア");
    enemy(5000, 5);
    s.act_kind = act::kSkill;
    s.sel_no = 30;
    s.e_element = c.element;
    s.my_job = c.job;
    c.attrs(s);
    const int32_t tenma = s.tenma;
    push(c.extra);
    draws({{20, 5}, {2, 0}});
    stumble();
    extra_effect(g, c.x);
    Strings want = c.lines;
    // Below 50 on the meter the player's attack rises; keep the cases at 50 or above.
    ASSERT_GE(tenma, 50);
    want.push_back("+" + std::to_string(c.damage) + "のダメージを与えた!!");
    EXPECT_EQ(said(), with_stumble(want));
    EXPECT_EQ(s.e_hp, 5000 - c.damage);
    if (c.x == 14) {
      EXPECT_EQ(s.e_atk_kind, "1");  // the bitten enemy hits back like a flick
    }
  }
}

TEST_F(ExtraEffectTest, DirectDamageAndDrain) {
  struct Case {
    int32_t x, element;
    std::function<void(GameState&)> setup;
    Strings lines;
    int32_t e_hp, my_hp, my_mp;
  };
  const Case cases[] = {
      {3, 0, nullptr, {"+10のダメージを与えた!!"}, 50, 20, 5},
      {12, 0, [](GameState& st) { st.itami = 1; }, {"+26のHPを吸い取った!!"}, 34, 46, 5},
      // Against the holy the drain heals the enemy and costs the player as much.
      {12, 3, [](GameState& st) { st.itami = 1, st.my_hp = 40; }, {"+-26のHPを吸い取った!!"}, 86, 14, 5},
      {15, 0, nullptr, {"+ダメージ分30のダメージを与えた!!"}, 30, 20, 5},
      {15, 4, nullptr, {"+効果DOWN!!", "+ダメージ分0のダメージを与えた!!"}, 60, 20, 5},
      {24, 0, nullptr, {"+敵に1ダメージ与えた!!"}, 59, 20, 5},
      {6, 0, [](GameState& st) { st.my_extra[6] = 25; }, {"+MPが4回復した!!"}, 60, 20, 9},
      {16, 0, [](GameState& st) { st.yume = 3; }, {"+zzzZZZZ", "+10回復した。"}, 60, 33, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 10 + c.element);
    forget();
    reset_state(s);
    s.my_name = sj("ソルベア");
    enemy(100, 5);
    s.e_hp = 60;
    s.e_element = c.element;
    s.my_maxhp = 50;
    s.my_hp = 20;
    s.my_maxmp = 20;
    s.my_mp = 5;
    if (c.setup) c.setup(s);
    f.nakama_cg2.visible = true;  // no enemy turn: the player's values stay as the skill left them
    extra_effect(g, c.x);
    EXPECT_EQ(said(), c.lines);
    EXPECT_EQ(s.e_hp, c.e_hp);
    EXPECT_EQ(s.my_hp, c.my_hp);
    EXPECT_EQ(s.my_mp, c.my_mp);
  }
  EXPECT_EQ(s.my_st1, st1::kSleep);  // skill 16 leaves the player asleep
}

TEST_F(ExtraEffectTest, MpDrainAndPoisonAndSleepRolls) {
  struct Case {
    int32_t x, element;
    Draws rolls;
    Strings lines;
    int32_t my_mp, e_st1;
  };
  const Case cases[] = {
      {13, 0, {{3, 2}}, {"+5のMPを吸い取った!!"}, 10, 0},  // rnd(3) + 20 / 10 + 1
      {13, 3, {{3, 0}}, {"+効果DOWN!!", "+-3のMPを吸い取った!!"}, 2, 0},
      {2, 0, {{2, 1}}, {"+スライムを毒におかさせた!!"}, 5, st1::kPoison},
      {2, 0, {{2, 0}}, {"+失敗した!!"}, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 10 + c.element);
    forget();
    enemy(100, 5);
    s.e_element = c.element;
    s.tyusei = 20;
    s.my_maxmp = 20;
    s.my_mp = 5;
    f.nakama_cg2.visible = true;
    push(c.rolls);
    extra_effect(g, c.x);
    EXPECT_EQ(said(), c.lines);
    EXPECT_EQ(s.my_mp, c.my_mp);
    EXPECT_EQ(s.e_st1, c.e_st1);
  }

  // Skill 10: a blow of yume + 5, then a chance of sleep.
  forget();
  f.nakama_cg2.visible = true;
  s.yume = 5;
  draws({{20, 5}, {2, 0}, {2, 0}});
  extra_effect(g, 10);
  EXPECT_EQ(said(), (Strings{"+11のダメージを与えた!!", "+敵を眠らせた!"}));
  EXPECT_EQ(s.e_st1, st1::kSleep);
}

TEST_F(ExtraEffectTest, CryingGamble) {
  struct Case {
    int32_t r;
    bool boss;
    Strings lines;
    int32_t e_hp, e_st1, e_st2;
  };
  const Case cases[] = {
      {0, false, {"+敵は同情して去って行った..."}, 0, 0, 0},
      {0, true, {"+敵は無視している..."}, 60, 0, 0},
      {3, false, {"+敵は戦意を喪失した。", "+敵の【攻撃力】が1/2になった!"}, 60, 0, 8},
      {7, false, {"+敵は無視している..."}, 60, 0, 0},
      {9, false, {}, 60, 0, 0},
      {10, false, {"+敵は怒り出した!!", "+敵は暴走した!!"}, 60, st1::kBerserk, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r * 10 + c.boss);
    forget();
    enemy(100, 5);
    s.e_hp = 60;
    s.boss_flag = c.boss;
    f.nakama_cg2.visible = true;
    draws({{11, c.r}});
    if (c.r == 0 && !c.boss) draws({{2, 0}, {4, 1}});  // the rewards of the enemy that left
    extra_effect(g, 11);
    Strings got = said();
    Strings want{"+えーんえーん"};
    want.insert(want.end(), c.lines.begin(), c.lines.end());
    got.resize(std::min(got.size(), want.size()));
    EXPECT_EQ(got, want);
    EXPECT_EQ(s.e_hp, c.e_hp);
    EXPECT_EQ(s.e_st1, c.e_st1);
    EXPECT_EQ(s.e_st2, c.e_st2);
  }
  s.boss_flag = false;
}

TEST_F(ExtraEffectTest, DesperationSlapGrowsAsHpShrinks) {
  struct Case {
    int32_t hp;
    const char* cry;
    int32_t factor;
  };
  // Maximum HP 100: halves at 50, thirds at 33, quarters at 25, fifths at 20, sevenths at 14,
  // tenths at 10.
  const Case cases[] = {
      {51, nullptr, 1},
      {50, nullptr, 2},
      {33, nullptr, 3},
      {25, nullptr, 4},
      {20, nullptr, 5},
      {15, nullptr, 5},
      {14, "＞奥義ビンタKINGDOM発動", 6},
      {11, "＞奥義ビンタKINGDOM発動", 6},
      {10, "＞..天駆ケル龍ノ閃キ", 7},
      {1, "＞..天駆ケル龍ノ閃キ", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    forget();
    enemy(5000, 5);
    s.e_element = 1;
    s.kedakasa = 9;
    s.my_maxhp = 100;
    s.my_hp = c.hp;
    f.nakama_cg2.visible = true;
    for (int i = 0; i < 3; ++i) draws({{20, 5}, {2, 0}});
    extra_effect(g, 22);
    const std::string hit = "+" + std::to_string(10 * c.factor + 1) + "のダメージを与えた!!";
    Strings want;
    if (c.cry) want.push_back(c.cry);
    for (int i = 0; i < 3; ++i) want.push_back(hit);
    EXPECT_EQ(said(), want);
  }
}

TEST_F(ExtraEffectTest, DesperationStrikeBands) {
  struct Case {
    int32_t hp;
    const char* cry;
    int32_t power;
    bool drop;
  };
  // Level 300, maximum HP 600: tenths at 60, sixths at 100, fifths at 120, quarters at 150,
  // thirds at 200, halves at 300.
  const Case cases[] = {
      {60, "＞発現400%", 900, false},  {61, "＞発現200%", 300, false}, {100, "＞発現200%", 300, true},
      {120, "＞発現180%", 150, false}, {150, "＞発現150%", 60, false}, {200, "＞発現130%", 20, false},
      {300, "＞発現120%", 3, false},   {301, nullptr, 2, false},       {600, nullptr, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    forget();
    enemy(5000, 5);
    s.e_element = 1;
    s.my_lv = 300;
    s.my_maxhp = 600;
    s.my_hp = c.hp;
    f.nakama_cg2.visible = true;
    draws({{20, 5}, {2, 0}, {5, c.drop ? 0 : 1}});
    extra_effect(g, 25);
    Strings want;
    if (c.cry) want.push_back(std::string("+") + c.cry);
    want.push_back("+" + std::to_string(c.power + 300) + "のダメージを与えた!!");
    if (c.drop) want.push_back("+MAXHPが10下がった。");
    EXPECT_EQ(said(), want);
    EXPECT_EQ(s.my_maxhp, c.drop ? 590 : 600);
  }

  // A small maximum falls to 1, which the status refresh raises to its floor of 50.
  forget();
  s.my_maxhp = 5;
  s.my_hp = 5;
  draws({{20, 5}, {2, 0}, {5, 0}});
  extra_effect(g, 25);
  EXPECT_EQ(s.my_maxhp, 50);
}

TEST_F(ExtraEffectTest, CurseAndNineBlows) {
  // Skill 7: the player pays the blow's power in HP.
  enemy(5000, 5);
  s.itami = 5;
  s.e_element = 3;
  s.my_hp = 45;
  draws({{20, 5}, {2, 0}});
  stumble();
  extra_effect(g, 7);
  EXPECT_EQ(said(), with_stumble({"+効果UP!!", "+31のダメージを与えた!!", "ソルベアは呪いを受けた",
                                  "+ソルベアは30のダメージを受けた"}));

  // Skill 23: nine announced blows, the last two doubled for the sword saint.
  forget();
  reset_state(s);
  s.my_name = sj("ソルベア");
  enemy(50000, 5);
  s.act_kind = act::kSkill;
  s.sel_no = 30;
  s.itami = 42;
  s.my_job = job::kSwordSaint;
  s.my_maxhp = 50;
  s.my_hp = 50;
  for (int i = 0; i < 9; ++i) draws({{20, 5}, {2, 0}});
  stumble();
  extra_effect(g, 23);
  const std::pair<const char*, int32_t> blows[] = {
      {"痛み", 1},  {"孤独", 16},    {"葛藤", 27},
      {"迷走", 38}, {"恐怖", 50},    {"死", 64},
      {"心", 121},  {"遺伝子", 484}, {"それは魂の列なり", 768},
  };
  Strings want;
  for (auto [name, power] : blows) {
    want.push_back(name);
    want.push_back("+" + std::to_string(power + 1) + "のダメージを与えた!!");
  }
  EXPECT_EQ(said(), with_stumble(want));
}

}  // namespace
}  // namespace holon
