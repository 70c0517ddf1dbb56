// The enemy's turn: its statuses, the stumble, the action patterns, and the hand-over.
#include "battle/battle.h"
#include "battle_fixture.h"
#include "core/core.h"
#include "state/codes.h"

namespace holon {
namespace {

using Strings = std::vector<std::string>;

// Starts each test inside a battle with a wounded enemy. The table tests create the enemy again
// for each row, because a turn changes its HP and statuses.
struct EnemyTurnTest : test::BattleTest {
  void SetUp() override {
    // Comes first, since the enemy is placed into the state that the base class prepares.
    BattleTest::SetUp();
    enemy(100, 5);
    s.e_hp = 60;
  }
};

// The visible enemy box is what marks a battle. With it hidden, the turn must print nothing and
// leave the command box as it was.
TEST_F(EnemyTurnTest, NothingOutsideABattle) {
  f.e_state_box.visible = false;
  f.battle_com.visible = true;
  enemy_turn(g);
  EXPECT_TRUE(said().empty());
  EXPECT_TRUE(f.battle_com.visible);
}

// A 0 on the 30-way roll costs the enemy its action, so no pattern or skill roll is scripted after
// it.
TEST_F(EnemyTurnTest, StumbleHandsOverToThePlayer) {
  f.battle_com.visible = true;
  draws({{30, 0}});
  enemy_turn(g);
  EXPECT_EQ(said(), (Strings{"スライムの攻撃", "+スライムはつまづいた。"}));
  EXPECT_TRUE(f.battle_com.visible);
}

TEST_F(EnemyTurnTest, DefaultPatternActsAndTheTurnEnds) {
  s.e_atk_kind = "1";
  // In order: no stumble, first slot of the pattern, the flick's hit roll, and its two damage
  // rolls. The 22 damage takes the player from 50 to 28.
  draws({{30, 1}, {15, 0}, {15, 0}, {2, 0}, {8, 1}});  // "＞でこぴん": take_damage(5)
  enemy_turn(g);
  EXPECT_EQ(said(), (Strings{"スライムの攻撃", "＞でこぴん", "+22のダメージをくらった!!"}));
  EXPECT_EQ(s.my_hp, 28);
  EXPECT_TRUE(f.battle_com.visible);
}

// The five slots weigh 5, 4, 3, 2 and 1 out of 15, so rolls 0 to 4 give the first, 5 to 8 the
// second, 9 to 11 the third, 12 and 13 the fourth, and 14 the last.
TEST_F(EnemyTurnTest, PickActionByWeight) {
  const int32_t want[15] = {10, 10, 10, 10, 10, 20, 20, 20, 20, 30, 30, 30, 40, 40, 50};
  for (int32_t r = 0; r < 15; ++r) {
    draws({{15, r}});
    EXPECT_EQ(pick_action(g, 10, 20, 30, 40, 50), want[r]) << r;
  }
  // Roll 5 lands on the second slot, whose 99 is not returned as a code but asks for a second roll
  // over all 42 skills; 41 is the highest result.
  draws({{15, 5}, {42, 41}});
  EXPECT_EQ(pick_action(g, 0, 99, 22, 7, 4), 41);
}

TEST_F(EnemyTurnTest, PatternsByEnemyNumber) {
  struct Case {
    // The enemy number selects the pattern, and r is the 15-way roll that picks a slot in it.
    int32_t e_no, r;
    const char* skill;
    // Rolls made after the slot is chosen: the skill's own, or for enemy 150 the 42-way roll that
    // names the skill.
    std::vector<ScriptedRng::Draw> more;
  };
  const Case cases[] = {
      {1, 9, "＞スティックパン", {}},  // default, 3 in 15
      {110, 14, "＞ユージュアル２", {}},  // default
      {73, 5, "＞カカッテコンカイ", {}},  // 4 in 15
      {73, 14, "＞カカッテコンカイ", {}},
      {54, 12, "＞ユージュアル２", {}},  // 2 in 15
      {39, 5, "＞盗む", {}},  // 4 in 15; nothing owned, so 999 draws
      {98, 9, "＞妖精術", {{2, 0}}},
      {150, 5, "＞泣く", {{42, 13}}},  // 119 and up: any skill
      {119, 0, "＞でこぴん2", {{15, 14}}},
      {8, 0, "＞でこぴん2", {{15, 14}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.e_no * 100 + c.r);
    forget();
    enemy(100, 5);
    s.e_no = c.e_no;
    s.e_atk_kind = "2";
    // At the usual 50 HP the blow of skill 22 would beat the player; this keeps her standing in
    // each row.
    s.my_maxhp = s.my_hp = 500;
    draws({{30, 1}, {15, c.r}});
    if (std::string(c.skill) == "＞盗む") {
      // Nothing is owned, so the theft runs to its limit of 999 draws.
      draws_repeat(499, 3, 999);
    } else {
      for (auto d : c.more) rng.push(d.n, d.value);
    }
    enemy_turn(g);
    const Strings lines = said();
    // Stops the test here, because the next check reads the second line; the first only announces
    // the attack.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], c.skill);
  }
}

struct StatusCase {
  const char* name;
  // The two status slots are independent: st1 holds the ailment, while 1 in st2 is the healing
  // state.
  int32_t st1, st2;
  std::vector<ScriptedRng::Draw> draws;
  Strings lines;
  int32_t e_hp, e_st1;
  bool acted;  // the enemy went on to attack (it stumbles here)
};

// Poison and healing both move 6 plus the two-way roll, so poison with a 1 takes 60 to 53, and
// both together with 0 end at 60 again. A 0 on the first roll cures sleep, stone, confusion and
// berserk, and the enemy then acts in the same turn.
TEST_F(EnemyTurnTest, StatusesOfTheEnemy) {
  const StatusCase cases[] = {
      {"poison", st1::kPoison, 0, {{2, 1}}, {"スライムは7の毒ダメージを受けた。"}, 53, st1::kPoison, true},
      {"asleep", st1::kSleep, 0, {{3, 2}}, {"スライムは眠っている...", "+zzZZZ..."}, 60, st1::kSleep, false},
      {"wakes", st1::kSleep, 0, {{3, 0}}, {"スライムは目を覚ました!"}, 60, 0, true},
      {"stone", st1::kStone, 0, {{5, 4}}, {"スライムは石化している..."}, 60, st1::kStone, false},
      {"stone breaks", st1::kStone, 0, {{5, 0}}, {"スライムの石化が解けた!"}, 60, 0, true},
      {"confused, idle",
       st1::kConfusion,
       0,
       {{4, 3}, {3, 0}},
       {"スライムは混乱している...", "スライムはじっとしている.."},
       60,
       st1::kConfusion,
       false},
      {"confused, hits itself",
       st1::kConfusion,
       0,
       {{4, 3}, {3, 1}, {5, 2}},
       {"スライムは混乱している...", "スライムは自分を攻撃した", "+スライムは12ダメージ受けた。"},
       48,
       st1::kConfusion,
       false},
      {"confused, acts",
       st1::kConfusion,
       0,
       {{4, 1}, {3, 2}},
       {"スライムは混乱している..."},
       60,
       st1::kConfusion,
       true},
      {"confusion ends", st1::kConfusion, 0, {{4, 0}}, {"スライムの混乱が解けた!"}, 60, 0, true},
      {"berserk",
       st1::kBerserk,
       0,
       {{4, 1}},
       {"スライムは暴走している...", "+12のダメージをくらった!!"},
       60,
       st1::kBerserk,
       false},
      {"berserk ends", st1::kBerserk, 0, {{4, 0}}, {"スライムの暴走が解けた!"}, 60, 0, true},
      {"infection does nothing here", st1::kInfection, 0, {}, {}, 60, st1::kInfection, true},
      {"healing", 0, 1, {{2, 1}}, {"+スライムは7回復している"}, 67, 0, true},
      {"poison and healing",
       st1::kPoison,
       1,
       {{2, 0}, {2, 0}},
       {"スライムは6の毒ダメージを受けた。", "+スライムは6回復している"},
       60,
       st1::kPoison,
       true},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    enemy(100, 5);
    s.e_hp = 60;
    s.e_st1 = c.st1;
    s.e_st2 = c.st2;
    s.e_atk_kind.clear();
    // Restored for each row, since the berserk enemy takes 12 from the player.
    s.my_hp = 50;
    for (auto d : c.draws) rng.push(d.n, d.value);
    // A stumble ends the turn with fixed messages and no skill. Rows where the enemy must not act
    // get no such roll.
    if (c.acted) draws({{30, 0}});
    enemy_turn(g);
    Strings want = c.lines;
    if (c.acted) want.insert(want.end(), {"スライムの攻撃", "+スライムはつまづいた。"});
    EXPECT_EQ(said(), want);
    EXPECT_EQ(s.e_hp, c.e_hp);
    EXPECT_EQ(s.e_st1, c.e_st1);
    EXPECT_TRUE(f.battle_com.visible);  // the player's turn comes in every case
    EXPECT_EQ(rng.left(), 0u);
  }
}

TEST_F(EnemyTurnTest, ConfusedEnemyThatKillsItselfLosesAtOnce) {
  s.e_hp = 5;
  s.e_st1 = st1::kConfusion;
  // It stays confused, hits itself for 10 + 0 against its 5 HP, and the last two rolls belong to
  // the rewards. No stumble roll follows, because the battle is over before any attack.
  draws({{4, 1}, {3, 1}, {5, 0}, {2, 0}, {4, 1}});
  enemy_turn(g);
  EXPECT_EQ(said(), (Strings{"スライムは混乱している...", "スライムは自分を攻撃した", "+スライムは10ダメージ受けた。",
                             "スライムを見事倒した!!", "お金15円を入手!!", "+経験値9を入手!!"}));
  EXPECT_FALSE(f.e_state_box.visible);
  EXPECT_FALSE(f.battle_com.visible);
  EXPECT_TRUE(f.main_com.visible);
}

TEST_F(EnemyTurnTest, CursedSwordHurtsBothAndTheEndOfTurnSettlesVictory) {
  s.e_no = 39;  // pattern 1 / 15 / 11 / 9 / 4: 3 in 15 is "＞Ｍ剣"
  s.e_hp = 8;
  s.e_atk_kind.clear();
  // Roll 9 is the first of the third slot. The blow lands before the curse takes 10 from the
  // enemy's 8 HP, so the player is hurt even though she wins.
  draws({{30, 1}, {15, 9}, {2, 0}, {8, 1}});
  draws({{2, 0}, {4, 1}});  // victory
  enemy_turn(g);
  EXPECT_EQ(said(), (Strings{"スライムの攻撃", "＞Ｍ剣", "+27のダメージをくらった!!", "スライムは呪いを受けた",
                             "+スライムは10のダメージを受けた", "スライムを見事倒した!!", "お金15円を入手!!",
                             "+経験値9を入手!!"}));
  // 50 - 27 = 23 after the blow, then a fifth of the maximum 50 is added, giving 33.
  EXPECT_EQ(s.my_hp, 23 + 10);  // the victory's end heals a fifth
  EXPECT_TRUE(f.main_com.visible);
}

}  // namespace
}  // namespace holon
