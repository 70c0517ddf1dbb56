// The player's commands "でこぴん", "何もしない", "にげる" and the end of a battle, pressed as the
// player presses them.
#include "battle/battle.h"
#include "battle_fixture.h"
#include "core/core.h"
#include "state/codes.h"

namespace holon {
namespace {

using test::u8;
using Strings = std::vector<std::string>;

// Drives whole turns through the battle screen's buttons: a test queues the random draws it
// expects, presses a command, then compares the printed lines and the game state. Draws are
// written as range and value and must be queued in the order the turn takes them: the command's
// own, the job's extras, then the enemy's answer. SetUp leaves the command panel and the list
// open, so a later check that one is hidden proves the command closed it. The enemy has 100 HP
// unless a test sets another value.
struct CommandsTest : test::BattleTest {
  void SetUp() override {
    BattleTest::SetUp();
    enemy();
    f.battle_com.visible = true;
    f.list_box.visible = true;
  }
  // The enemy's turn ends at once: it stumbles.
  void stumble() { draws({{30, 0}}); }
  // The two lines an enemy's stumble prints. with_stumble() appends them to the expected text, and
  // a test that uses it also queues the draw with stumble().
  const Strings kStumble{"スライムの攻撃", "+スライムはつまづいた。"};
  // A failed ASSERT leaves this helper and not the calling test, so the expectations after a press
  // still run.
  void press(const char* name) { ASSERT_TRUE(click(name)); }
  Strings with_stumble(Strings lines) {
    lines.insert(lines.end(), kStumble.begin(), kStumble.end());
    return lines;
  }
};

TEST_F(CommandsTest, FlickHitsGainsMpAndHandsOverToTheEnemy) {
  s.my_mp = 1;
  // The draws are the polish roll, the miss or critical roll, where 5 is an ordinary hit, and the
  // small bonus of 0 or 1. The 7 damage takes the enemy from 100 to 93.
  draws({{10, 1}, {20, 5}, {2, 1}});
  stumble();
  press("BitBtn4");
  EXPECT_EQ(said(), with_stumble({"＞でこぴん", "+7のダメージを与えた!!"}));  // 1 + 5 + level 1
  EXPECT_EQ(s.act_kind, act::kFlick);
  EXPECT_EQ(s.my_mp, 2);
  EXPECT_EQ(s.e_hp, 93);
  EXPECT_FALSE(f.list_box.visible);
  EXPECT_TRUE(f.battle_com.visible);  // back to the player
  EXPECT_EQ(u8(f.moji_l.caption), "ソルベアの攻撃");
}

TEST_F(CommandsTest, FlickAtFullMpStaysAtTheMaximumAndPolishesTheWeapon) {
  struct Case {
    int32_t weapon, polish, after;
  };
  // With weapon 410 equipped a polish roll of 0 raises the count from 5 to 6, while 99 is the
  // ceiling. Without a weapon the same roll changes nothing.
  for (Case c : {Case{410, 5, 6}, Case{410, 99, 99}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.polish);
    forget();
    s.my_mp = 3;
    s.my_wepon = c.weapon;
    s.my_item[410] = c.polish;
    s.e_hp = 100;
    // The press below goes through the command panel, so each round opens it again instead of
    // relying on how the last one ended.
    f.battle_com.visible = true;
    draws({{10, 0}, {20, 1}});  // polish roll, then a miss
    stumble();
    press("BitBtn4");
    EXPECT_EQ(s.my_mp, 3);
    EXPECT_EQ(s.my_item[410], c.weapon ? c.after : c.polish);
    EXPECT_EQ(said(), with_stumble({"＞でこぴん", "+MISS!!"}));
  }
}

TEST_F(CommandsTest, HellMessengerFlickGrowsAsHpFalls) {
  struct Case {
    int32_t hp, power;
  };
  // The pairs 100/101 and 666/667 sit on both sides of a step in the power: at most 100 of 1000 HP
  // gives 37, 101 drops to 19, and from 667 the ordinary flick of 5 is back.
  for (Case c : {Case{1, 37}, Case{100, 37}, Case{101, 19}, Case{400, 7}, Case{666, 6}, Case{667, 5}, Case{1000, 5}}) {
    SCOPED_TRACE(c.hp);
    forget();
    s.my_job = job::kHellMessenger;
    s.my_maxhp = 1000;
    s.my_hp = c.hp;
    s.e_hp = 100;
    f.battle_com.visible = true;
    draws({{10, 1}, {20, 5}, {2, 0}});
    stumble();
    press("BitBtn4");
    // The bonus roll is 0, so the printed damage is the power plus 1 for the level.
    EXPECT_EQ(said()[1], "+" + std::to_string(c.power + 1) + "のダメージを与えた!!");
  }
}

TEST_F(CommandsTest, DemonGodTriplesAndMissesOneFlickInFour) {
  s.my_job = job::kDemonGod;
  // The job's 1 in 4 roll comes before the usual hit roll. On 0 the flick ends there, so no draw
  // of range 20 follows, and the text is "Miss" in mixed case, unlike the "MISS" of an ordinary
  // miss.
  draws({{10, 1}, {4, 0}});
  stumble();
  press("BitBtn4");
  EXPECT_EQ(said(), with_stumble({"＞でこぴん", "+Miss!!"}));
  EXPECT_EQ(s.e_hp, 100);

  forget();
  f.battle_com.visible = true;
  draws({{10, 1}, {4, 1}, {20, 5}, {2, 0}});
  stumble();
  press("BitBtn4");
  EXPECT_EQ(said(), with_stumble({"＞でこぴん", "+16のダメージを与えた!!"}));  // 15 + 1
}

TEST_F(CommandsTest, NinjaHitsTwiceWithItsOwnRolls) {
  s.my_job = job::kNinja;
  // Two complete hits after a single polish roll. The first does 5 + 1 + 0 = 6, the second is
  // critical and does (5 + 1 + 1) * 3 = 21, which leaves 100 - 27 = 73.
  draws({{10, 1}, {20, 5}, {2, 0}, {20, 0}, {2, 1}});
  stumble();
  press("BitBtn4");
  EXPECT_EQ(said(),
            with_stumble({"＞でこぴん", "+6のダメージを与えた!!", "+クリティカル!!", "+21のダメージを与えた!!"}));
  EXPECT_EQ(s.e_hp, 73);
}

TEST_F(CommandsTest, JobExtrasAfterTheHit) {
  struct Case {
    int32_t job;
    std::vector<ScriptedRng::Draw> extra;
    Strings lines;
    int32_t e_hp, my_mp, my_hp;
  };
  // The hit itself always leaves 94 HP and the flick gives 1 MP, so other numbers come from the
  // job. kEater adds 2 MP to that 1. kMMachine turns 94 into 71, which is 94 less a quarter
  // rounded down (23), not 94 * 3 / 4 = 70. An extra roll that fails, as in the second row, prints
  // nothing.
  const Case cases[] = {
      {job::kEater, {{3, 0}, {3, 1}}, {"+2のMPを吸い取った!!"}, 94, 3, 10},
      {job::kEater, {{3, 1}}, {}, 94, 1, 10},
      {job::kMMachine, {{3, 0}}, {"＞Ｍ法", "+敵のHPを３／４にした"}, 71, 1, 10},
      {job::kStarSage, {{20, 5}, {2, 0}}, {"星が降り注いだ", "+2のダメージを与えた!!"}, 92, 1, 10},
      {job::kKitten, {}, {}, 94, 1, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    forget();
    s.my_job = c.job;
    s.my_mp = 0;
    s.my_maxhp = 50;
    s.my_hp = 10;
    s.e_hp = 100;
    f.battle_com.visible = true;
    draws({{10, 1}, {20, 5}, {2, 0}});
    // The extras belong between the hit's draws and the stumble, since the job acts before the
    // enemy's turn.
    for (auto d : c.extra) rng.push(d.n, d.value);
    stumble();
    press("BitBtn4");
    Strings want{"＞でこぴん", "+6のダメージを与えた!!"};
    want.insert(want.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(said(), with_stumble(want));
    EXPECT_EQ(s.e_hp, c.e_hp);
    EXPECT_EQ(s.my_mp, c.my_mp);
    EXPECT_EQ(s.my_hp, c.my_hp);
  }
}

TEST_F(CommandsTest, ChaosGodPutsAStatusOnTheEnemy) {
  struct Case {
    int32_t k;
    const char* text;
    int32_t st1, st2, flash_ms1;  // pauses of 1 ms: 20 a picture flash (and the poison's), 0 a band
  };
  const Case cases[] = {
      {0, "敵の防御力を半分にさせた!!", 0, 6, 0},    {1, "敵を毒化させた", st1::kPoison, 0, 40},
      {2, "敵を眠らせた", st1::kSleep, 0, 20},       {3, "敵を石化させた", st1::kStone, 0, 20},
      {4, "敵を混乱させた", st1::kConfusion, 0, 20}, {5, "敵を暴走させた", st1::kBerserk, 0, 20},
      {6, "敵を感染させた", st1::kInfection, 0, 20}, {7, "敵の防御力を０にさせた!!", 0, 7, 0},
      {8, "敵の攻撃力を半分にさせた!!", 0, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    forget();
    s.my_job = job::kChaosGod;
    s.e_st1 = s.e_st2 = 0;
    s.e_hp = 100;
    f.battle_com.visible = true;
    // The flick misses on purpose, so the status is the one effect on the enemy. The 0 out of 5
    // lets the job act and the draw out of 9 picks the row.
    draws({{10, 1}, {20, 1}, {5, 0}, {9, c.k}});
    // The enemy's turn with its new status: one that skips the attack still hands on.
    if (c.st1 == st1::kPoison) draws({{2, 0}});
    if (c.st1 == st1::kSleep) draws({{3, 1}});
    if (c.st1 == st1::kStone) draws({{5, 1}});
    if (c.st1 == st1::kConfusion) draws({{4, 1}, {3, 0}});
    if (c.st1 == st1::kBerserk) draws({{4, 0}});
    // Sleep, stone and confusion cost the enemy its attack here, so no stumble may be queued for
    // them. Poison and berserk take their own roll first and then attack.
    if (c.st1 != st1::kSleep && c.st1 != st1::kStone && c.st1 != st1::kConfusion) stumble();
    press("BitBtn4");
    const Strings said_now = said();
    ASSERT_GE(said_now.size(), 3u);
    EXPECT_EQ(said_now[2], c.text);
    // The berserk status is gone by now, because the 0 queued for the enemy's turn ended it.
    EXPECT_EQ(s.e_st1, c.st1 == st1::kBerserk ? 0 : c.st1);
    EXPECT_EQ(s.e_st2, c.st2);
    EXPECT_EQ(pauses_of(1), c.flash_ms1);
  }
}

TEST_F(CommandsTest, ChaosGodSkipsItsRollWhileTheEnemyHasAStatus) {
  s.my_job = job::kChaosGod;
  s.e_st2 = 2;
  // The 1 in 5 roll is still taken and succeeds, but no draw out of 9 follows because e_st2 is
  // already set.
  draws({{10, 1}, {20, 1}, {5, 0}});
  stumble();
  press("BitBtn4");
  EXPECT_EQ(said(), with_stumble({"＞でこぴん", "+MISS!!"}));
}

TEST_F(CommandsTest, FlickThatKillsStillRunsTheJobExtrasBeforeVictory) {
  s.my_job = job::kStarSage;
  s.e_hp = 5;
  // The second pair of hit draws is for the falling star, which strikes although the first 6
  // damage already beat the 5 HP. No stumble is queued, as a beaten enemy gets no turn.
  draws({{10, 1}, {20, 5}, {2, 0}, {20, 5}, {2, 0}});
  draws({{2, 0}, {4, 1}});  // victory: no Ark, no drop
  press("BitBtn4");
  EXPECT_EQ(said(), (Strings{"＞でこぴん", "+6のダメージを与えた!!", "星が降り注いだ", "+2のダメージを与えた!!",
                             "スライムを見事倒した!!", "お金15円を入手!!", "+経験値9を入手!!"}));
  EXPECT_FALSE(f.e_state_box.visible);
  EXPECT_TRUE(f.main_com.visible);
}

TEST_F(CommandsTest, ThiefAndVampireHandOverToTheSkillAndTheEnemyStillActs) {
  struct Case {
    int32_t job;
    std::vector<ScriptedRng::Draw> skill;
    Strings lines;
    int32_t e_hp, my_hp;
  };
  const Case cases[] = {
      // The steal skill with its odds (10 % at full HP): it fails.
      {job::kThief, {{10, 1}}, {"成功率 > 10％", "+失敗した!!"}, 94, 20},
      // The drain: 100 / 5 + 5 taken from the enemy and given to the player.
      {job::kVampire, {}, {"+25のHPを吸い取った!!"}, 69, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    forget();
    s.my_job = c.job;
    s.e_hp = 100;
    s.my_maxhp = 50;
    s.my_hp = 20;
    f.battle_com.visible = true;
    // The last draw, 0 out of 3, is what sets off the job's skill. The skill's own draws follow,
    // then the stumble.
    draws({{10, 1}, {20, 5}, {2, 0}, {3, 0}});
    for (auto d : c.skill) rng.push(d.n, d.value);
    stumble();
    press("BitBtn4");
    Strings want{"＞でこぴん", "+6のダメージを与えた!!"};
    want.insert(want.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(said(), with_stumble(want));
    EXPECT_EQ(s.e_hp, c.e_hp);
    EXPECT_EQ(s.my_hp, c.my_hp);
    EXPECT_TRUE(f.battle_com.visible);
    // An empty queue shows that the enemy took its stumble roll, so the skill did not swallow the
    // enemy's turn.
    EXPECT_EQ(rng.left(), 0u);
  }
}

TEST_F(CommandsTest, DoNothingGainsMpAndSometimesNothingness) {
  s.my_mp = 3;
  f.b5.visible = true;  // unlocked by a book
  draws({{40, 0}});
  stumble();
  press("b5");
  EXPECT_EQ(said(), with_stumble({"なにもしなかった。", "+【無】が1上がった!!"}));
  EXPECT_EQ(s.mu, 1);
  EXPECT_EQ(s.my_mp, 3);  // 4, brought back by the enemy turn's status refresh
  EXPECT_FALSE(f.list_box.visible);
}

TEST_F(CommandsTest, Flight) {
  struct Case {
    int32_t job;
    std::vector<ScriptedRng::Draw> rolls;
    Strings lines;
    bool fled;
    int32_t tenma, tyusei;
  };
  // The first roll decides: 0 escapes and 1 fails for kHuman, while kWindTraveller escapes even on
  // 2. The draw out of 30 has two meanings: after a failure it is the enemy's stumble, after an
  // escape it belongs to the reward. With both later rolls at 0, tenma and tyusei rise by 1 each,
  // but just tyusei is announced.
  const Case cases[] = {
      {job::kHuman, {{3, 1}, {30, 0}}, {"逃亡失敗!!!", "スライムの攻撃", "+スライムはつまづいた。"}, false, 50, 0},
      {job::kHuman, {{3, 0}, {10, 1}, {30, 1}}, {"逃亡成功!!!"}, true, 50, 0},
      {job::kHuman, {{3, 0}, {10, 0}, {30, 0}}, {"逃亡成功!!!", "+【忠誠】が1上がった!!"}, true, 51, 1},
      {job::kWindTraveller, {{3, 2}, {10, 1}, {30, 1}}, {"逃亡成功!!!"}, true, 50, 0},  // always escapes
  };
  for (const Case& c : cases) {
    forget();
    // A successful escape ends the battle, so each case needs a new enemy.
    enemy();
    // Both flags are raised beforehand so that the checks after an escape can show them being
    // cleared.
    s.boss_flag = true;
    s.extra_flag = true;
    s.my_job = c.job;
    s.my_mp = 2;
    s.my_maxhp = 100;
    s.my_hp = 10;
    s.tenma = 50;
    s.tyusei = 0;
    f.battle_com.visible = true;
    for (auto d : c.rolls) rng.push(d.n, d.value);
    press("BitBtn12");
    EXPECT_EQ(said(), c.lines);
    EXPECT_EQ(s.tenma, c.tenma);
    EXPECT_EQ(s.tyusei, c.tyusei);
    EXPECT_EQ(f.e_state_box.visible, !c.fled);
    EXPECT_EQ(f.main_com.visible, c.fled);
    if (c.fled) {
      EXPECT_EQ(s.my_mp, 0);
      // 10 HP plus 20, a fifth of the maximum of 100.
      EXPECT_EQ(s.my_hp, 30);
      EXPECT_FALSE(s.boss_flag);
      EXPECT_FALSE(s.extra_flag);
      EXPECT_FALSE(f.battle_com.visible);
      EXPECT_EQ(f.e_hp_l.max, 0);
    }
  }
}

}  // namespace
}  // namespace holon
