// Death: the phoenix, the price of dying, the keepsakes from hell, and the deaths and victories
// that meet in one turn.
#include "battle/battle.h"
#include "battle_fixture.h"
#include "core/core.h"
#include "state/codes.h"

namespace holon {
namespace {

using Strings = std::vector<std::string>;

// Puts the player at 0 HP and lets check_victory, a flick or partner_turn find out, then checks
// the lines, the losses and which panel is shown. dying() builds the common starting point: an
// enemy with 60 HP left, and odd amounts of money and Ark so that the rounding of the halves
// shows. A death changes nearly all of these values, so the tables call dying() again for each row
// before applying their own. kDied holds the lines of an ordinary death, and some tests add to it.
struct DeathTest : test::BattleTest {
  void SetUp() override {
    BattleTest::SetUp();
    dying();
  }
  void dying() {
    enemy(100, 5);
    s.e_hp = 60;
    s.my_maxhp = 50;
    s.my_hp = 0;
    s.my_gold = 101;
    s.my_ark = 7;
    s.my_mp = 2;
  }
  const Strings kDied{"なんとソルベアは死んでしまった....", "お金が半分になってしまった....",
                      "+Arkが半分になってしまった...."};
};

TEST_F(DeathTest, DeathHalvesMoneyAndArkAndEndsTheBattle) {
  s.my_st1 = st1::kStone;
  s.my_st2 = 6;
  s.boss_flag = true;
  // The death takes one roll out of 10. Anything but 0 leaves the meter alone, which is why tenma
  // is still 50 below.
  draws({{10, 1}});
  check_victory(g);
  EXPECT_EQ(said(), kDied);
  EXPECT_EQ(s.die_count, 1);
  EXPECT_EQ(s.die_bonus, 1);
  EXPECT_EQ(s.my_st1, 0);
  EXPECT_EQ(s.my_st2, 0);
  // Halves round down: 101 becomes 50 and 7 becomes 3.
  EXPECT_EQ(s.my_gold, 50);
  EXPECT_EQ(s.my_ark, 3);
  EXPECT_EQ(s.tenma, 50);
  // The player comes back with 10 HP, a fifth of the maximum of 50, and with no MP.
  EXPECT_EQ(s.my_hp, 10);
  EXPECT_EQ(s.my_mp, 0);
  EXPECT_FALSE(s.boss_flag);
  EXPECT_FALSE(f.e_state_box.visible);
  EXPECT_TRUE(f.main_com.visible);
}

TEST_F(DeathTest, Variants) {
  struct Case {
    const char* name;
    int32_t job, gold, ark, tenma_roll, die_bonus;
    Strings lines;
    int32_t gold_after, ark_after, tenma, bonus_after;
  };
  // kGoldenKing loses no money and the line about money is missing too, but the Ark is still
  // halved. A meter roll of 0 moves tenma from 50 to 49 without a message. die_bonus rises by 1
  // per death until 99.
  const Case cases[] = {
      {"golden king keeps the money",
       job::kGoldenKing,
       101,
       7,
       1,
       0,
       {"なんとソルベアは死んでしまった....", "+Arkが半分になってしまった...."},
       101,
       3,
       50,
       1},
      {"money 1 becomes 0", job::kHuman, 1, 1, 1, 0, kDied, 0, 0, 50, 1},
      {"the meter moves toward the demon star", job::kHuman, 101, 7, 0, 0, kDied, 50, 3, 49, 1},
      {"the bonus stops at 99", job::kHuman, 101, 7, 1, 99, kDied, 50, 3, 50, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    dying();
    s.my_job = c.job;
    s.my_gold = c.gold;
    s.my_ark = c.ark;
    s.tenma = 50;
    s.die_bonus = c.die_bonus;
    draws({{10, c.tenma_roll}});
    check_victory(g);
    EXPECT_EQ(said(), c.lines);
    EXPECT_EQ(s.my_gold, c.gold_after);
    EXPECT_EQ(s.my_ark, c.ark_after);
    EXPECT_EQ(s.tenma, c.tenma);
    EXPECT_EQ(s.die_bonus, c.bonus_after);
  }
}

TEST_F(DeathTest, PhoenixRevivesOneTimeInTwo) {
  s.my_job = job::kPhoenix;
  // The revival roll comes before the price of dying. On 0 the death is called off, so no meter
  // roll follows and die_count stays at 0.
  draws({{2, 0}});
  check_victory(g);
  EXPECT_EQ(said(), (Strings{"なんとソルベアは死んでしまった....", "+ゴゴゴゴゴ････",
                             "+なんとフェニックスの力によって復活した!!"}));
  EXPECT_EQ(s.my_hp, 10);
  EXPECT_EQ(s.die_count, 0);
  EXPECT_TRUE(f.e_state_box.visible);  // the battle goes on

  forget();
  // HP below zero counts as dead just like 0. Money and Ark need no reset, because the revival
  // above took nothing.
  s.my_hp = -5;
  draws({{2, 1}, {10, 1}});
  check_victory(g);
  EXPECT_EQ(said(), kDied);
  EXPECT_EQ(s.die_count, 1);
}

TEST_F(DeathTest, KeepsakesFromHell) {
  struct Case {
    int32_t deaths, play_time, owned211;
    Strings extra;
    int32_t deaths_after, play_time_after, item211_after;
  };
  // The count is raised first, so 999 reaches 1000 and brings item 211. Bringing it sets the count
  // to 1000, even from 1500; with the item already owned the count runs on to 1001. Item 224 works
  // alike on play_time: from 5000 on it is given and the time is set back to 5000, so 5200 becomes
  // 5000.
  const Case cases[] = {
      {999, 0, 0, {"なんと地獄の花を地獄より持ち帰った。"}, 1000, 0, 1},  // the thousandth death
      {1500, 0, 0, {"なんと地獄の花を地獄より持ち帰った。"}, 1000, 0, 1},
      {1000, 0, 1, {}, 1001, 0, 1},
      {0, 5200, 0, {"なんと時の砂を地獄より持ち帰った。"}, 1, 5000, 0},
      {999, 5000, 0, {"なんと地獄の花を地獄より持ち帰った。", "なんと時の砂を地獄より持ち帰った。"}, 1000, 5000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deaths * 10000 + c.play_time);
    forget();
    dying();
    // The messages print these names from the item table.
    s.item_name[211] = test::sj("地獄の花");
    s.item_name[224] = test::sj("時の砂");
    s.my_item[211] = c.owned211;
    s.my_item[224] = 0;
    s.die_count = c.deaths;
    s.play_time = c.play_time;
    draws({{10, 1}});
    check_victory(g);
    Strings want = kDied;
    want.insert(want.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(said(), want);
    EXPECT_EQ(s.die_count, c.deaths_after);
    EXPECT_EQ(s.play_time, c.play_time_after);
    EXPECT_EQ(s.my_item[211], c.item211_after);
    EXPECT_EQ(s.my_item[224], c.play_time >= 5000 ? 1 : 0);
  }
}

TEST_F(DeathTest, DeathOutsideABattleShowsTheExplorationPanel) {
  f.e_state_box.visible = false;
  // Hidden beforehand, so that the check below proves the death itself opened the panel.
  f.main_com.visible = false;
  draws({{10, 1}});
  check_victory(g);
  EXPECT_EQ(said(), kDied);
  EXPECT_TRUE(f.main_com.visible);
}

TEST_F(DeathTest, LastHitAndInfectionInOneMomentIsAVictory) {
  enemy(5, 5);
  s.my_hp = 3;
  s.my_st1 = st1::kInfection;
  f.battle_com.visible = true;
  // The infection takes half of the 6 damage, exactly the player's last 3 HP, while the enemy
  // falls from 5 to 0. Victory is decided before death, so no death roll is queued.
  draws({{10, 1}, {20, 5}, {2, 0}});  // 6 damage; infection costs 3
  draws({{2, 0}, {4, 1}});  // victory
  ASSERT_TRUE(click("BitBtn4"));
  EXPECT_EQ(said(), (Strings{"＞でこぴん", "+6のダメージを与えた!!", "+感染によって、3のダメージを受けた!!",
                             "スライムを見事倒した!!", "お金15円を入手!!", "+経験値9を入手!!"}));
  EXPECT_EQ(s.die_count, 0);
  EXPECT_EQ(s.my_hp, 10);
  EXPECT_TRUE(f.main_com.visible);
}

TEST_F(DeathTest, SleepingPlayerDiesInTheEnemysTurn) {
  enemy(100, 5);
  s.my_hp = 5;
  s.my_st1 = st1::kSleep;
  s.e_atk_kind = "1";
  draws({{3, 1}});  // still asleep
  // The 1 out of 30 means the enemy does not stumble. At 5 HP the player gets no healthy player's
  // addition, so the flick's 5 plus the physical 10 make 15.
  draws({{30, 1}, {15, 0}, {15, 0}, {2, 0}, {8, 1}});  // "＞でこぴん": 15 damage
  draws({{10, 1}});  // death
  partner_turn(g);
  EXPECT_EQ(said(), (Strings{"ソルベアは眠っている...", "+zzZZZ...", "スライムの攻撃", "＞でこぴん",
                             "+15のダメージをくらった!!", "なんとソルベアは死んでしまった....",
                             "お金が半分になってしまった....", "+Arkが半分になってしまった...."}));
  EXPECT_EQ(s.die_count, 1);
  EXPECT_EQ(s.my_st1, 0);
  // The enemy's turn ended in a death, so the player is not offered a command.
  EXPECT_FALSE(f.battle_com.visible);
  EXPECT_TRUE(f.main_com.visible);
}

}  // namespace
}  // namespace holon
