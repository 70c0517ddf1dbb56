// Level-up: one level per call, the stat gains and the job bonuses.
#include "battle/battle.h"
#include "battle_fixture.h"
#include "core/core.h"
#include "state/codes.h"

namespace holon {
namespace {

using Strings = std::vector<std::string>;

struct LevelUpTest : test::BattleTest {};

TEST_F(LevelUpTest, NothingBelowAHundred) {
  // The highest value that still gives no level.
  s.my_exp = 99;
  level_up(g);
  EXPECT_EQ(s.my_lv, 1);
  EXPECT_TRUE(said().empty());
}

TEST_F(LevelUpTest, OneLevelWithItsGains) {
  struct Case {
    int32_t die_bonus, hp_roll, at_roll, chi_roll;
    Strings lines;
    int32_t maxhp, at, chi;
  };
  // The gain in maximum HP is die_bonus + roll + 3 on top of 50: 0 + 2 + 3 = 5 gives 55, and 99 +
  // 4 + 3 = 106 gives 156. An attack or chi roll of 0 gains nothing and prints no line.
  const Case cases[] = {
      {0, 2, 1, 0, {"レベルアップ!!", "+最大HPが5上がった!", "+攻撃力が1上がった!"}, 55, 1, 0},
      {0, 0, 0, 1, {"レベルアップ!!", "+最大HPが3上がった!", "+知力が1上がった!"}, 53, 0, 1},
      {99, 4, 0, 0, {"レベルアップ!!", "+最大HPが106上がった!"}, 156, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.die_bonus * 100 + c.hp_roll);
    forget();
    // Brings back level 1 and maximum HP 50, which the expected totals are counted from.
    reset_state(s);
    s.my_name = test::sj("ソルベア");
    s.die_bonus = c.die_bonus;
    s.my_exp = 185;  // what is above 100 is lost
    // The script follows the order in which level_up rolls: maximum HP, attack, chi.
    draws({{5, c.hp_roll}, {2, c.at_roll}, {2, c.chi_roll}});
    level_up(g);
    EXPECT_EQ(said(), c.lines);
    EXPECT_EQ(s.my_lv, 2);
    EXPECT_EQ(s.my_exp, 0);
    EXPECT_EQ(s.my_maxhp, c.maxhp);
    EXPECT_EQ(s.my_at, c.at);
    EXPECT_EQ(s.my_chi, c.chi);
  }
}

TEST_F(LevelUpTest, JobBonuses) {
  struct Case {
    int32_t job;
    std::vector<ScriptedRng::Draw> more;
    Strings lines;
    int32_t maxmp, yume, kedakasa, tyusei, itami, def;
  };
  // Of these jobs the sage alone takes a further roll: 0 of 3 raises maximum MP from 3 to 4, 2
  // leaves it.
  const Case cases[] = {
      {job::kSage, {{3, 0}}, {"最大MPが1上がった!"}, 4, 0, 0, 0, 0, 0},
      {job::kSage, {{3, 2}}, {}, 3, 0, 0, 0, 0, 0},
      {job::kDreamer, {}, {"【夢】が1上がった!"}, 3, 1, 0, 0, 0, 0},
      {job::kSuperHero,
       {},
       {"【気高さ】が1上がった!", "+【忠誠】が1上がった!", "+【痛み】が1上がった!", "+【防御力】が1上がった!"},
       3,
       0,
       1,
       1,
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    forget();
    reset_state(s);
    s.my_name = test::sj("ソルベア");
    s.my_job = c.job;
    s.my_exp = 100;
    draws({{5, 0}, {2, 0}, {2, 0}});
    // Pushed behind the three common rolls, because the job bonus is rolled last.
    for (auto d : c.more) rng.push(d.n, d.value);
    level_up(g);
    // With the common rolls all 0, the HP line is the sole common gain, and the job's lines follow
    // it directly.
    Strings want{"レベルアップ!!", "+最大HPが3上がった!"};
    want.insert(want.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(said(), want);
    EXPECT_EQ(s.my_maxmp, c.maxmp);
    EXPECT_EQ(s.yume, c.yume);
    EXPECT_EQ(s.kedakasa, c.kedakasa);
    EXPECT_EQ(s.tyusei, c.tyusei);
    EXPECT_EQ(s.itami, c.itami);
    EXPECT_EQ(s.my_def, c.def);
  }
}

TEST_F(LevelUpTest, ClampsHoldTheLevelAndMaximumMp) {
  s.my_job = job::kSage;
  s.my_lv = 1999;
  s.my_maxmp = 99;
  s.my_exp = 100;
  // The sage's roll of 0 would take maximum MP to 100, as the level gained would make 2000. The
  // values are checked after refresh_status, so the test holds for the two calls together.
  draws({{5, 0}, {2, 0}, {2, 0}, {3, 0}});
  level_up(g);
  refresh_status(g);
  EXPECT_EQ(s.my_lv, 1999);
  EXPECT_EQ(s.my_maxmp, 99);
}

}  // namespace
}  // namespace holon
