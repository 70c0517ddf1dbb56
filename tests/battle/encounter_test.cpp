// Encounter set-up: enemy choice, computed values, drops, entrance, job effects, first move.
#include "battle/battle.h"
#include "battle/battle_util.h"
#include "battle_fixture.h"
#include "core/core.h"
#include "state/codes.h"

namespace holon {
namespace {

using test::sj;
using test::u8;
using Strings = std::vector<std::string>;

// Calls start_battle with chosen draws and checks which enemy appears, its computed values, its
// drop and who moves first. Index 0 picks one of the current map's slots, another index forces
// that enemy, and the slot roll out of 7 is taken in both cases. A zero in the enemy table means
// the value is computed or rolled, so plain() fills in gold and drop to keep those draws out of
// tests about something else. The last draw of the set-up, out of 10, decides the first move: 0
// gives it to the enemy, 1 to the player's side.
struct EncounterTest : test::BattleTest {
  // Fixed gold, drop and no picture for enemy n, so only the choice and first move draw.
  void plain(int32_t n) {
    s.enemy_gold[n] = 7;
    s.enemy_item[n] = 1;
    s.enemy_cg[n].clear();
  }
};

TEST_F(EncounterTest, RandomEnemyOfTheMapWithComputedValues) {
  // This enemy keeps its picture, so a file has to exist or the start would report an error.
  test::write_bmp(tmp.path() / "cg" / "e3.bmp", 0x808080);
  draws({{7, 3},  // slot 3
         {10, 4},  // gold
         {499, 7},  // a consumable for the drop
         {2, 0},  // ... kept
         {30, 1},  // no rare item
         {100, 5},  // no phantom item
         {10, 1}});  // the player's side moves first
  start_battle(g, 0);
  EXPECT_EQ(said(), (Strings{"enemy3が現れた!!"}));
  EXPECT_EQ(s.e_no, 3);
  EXPECT_EQ(u8(s.e_name), "enemy3");
  EXPECT_EQ(s.e_element, 3);
  EXPECT_EQ(s.e_lv, 1);  // 3/3 + 1/5 + 0
  EXPECT_EQ(s.e_maxhp, 13);  // 0 + 9 + 4 + 0 + 2 - 2
  EXPECT_EQ(s.e_hp, 13);
  EXPECT_EQ(s.e_exp, 9);
  // The roll of 4, the level 1 and a fixed 10.
  EXPECT_EQ(s.e_gold, 15);
  EXPECT_EQ(s.e_item, 7);
  EXPECT_TRUE(f.e_state_box.visible);
  EXPECT_TRUE(f.battle_com.visible);
  EXPECT_EQ(u8(f.moji_l.caption), "ソルベアの攻撃");
}

TEST_F(EncounterTest, EmptySlotsAreReplacedAndWrittenIntoTheHiddenLabel) {
  s.enemy_name[2].clear();
  s.enemy_name[4].clear();
  plain(5);
  // Slots 2 and 4 have no name and are drawn again until slot 5 fits.
  draws({{7, 2}, {7, 4}, {7, 5}, {10, 1}});
  start_battle(g, 0);
  EXPECT_EQ(s.e_no, 5);
  EXPECT_EQ(u8(f.l.caption), "5");
}

TEST_F(EncounterTest, ForcedIndexToAnEmptySlotFallsBackToTheCurrentMap) {
  s.enemy_name[42].clear();
  plain(6);
  // The slot roll happens before the forced index is looked at, so the 0 is not used. Enemy 42 has
  // no name, and a second roll picks slot 6 of the current map.
  draws({{7, 0}, {7, 6}, {10, 1}});
  start_battle(g, 42);
  EXPECT_EQ(s.e_no, 6);
  EXPECT_FALSE(s.extra_flag);
}

TEST_F(EncounterTest, SlotSearchGivesUpAfterItsBoundWithANamelessEnemy) {
  for (int n = 0; n < 10; ++n) s.enemy_name[n].clear();
  draws({{7, 1}});
  // Slot 2 is drawn again and again until the limit kDrawBound is used up. The search then keeps
  // the last slot although it is empty, so the message starts without a name.
  draws_repeat(7, 2, kDrawBound);
  s.enemy_gold[2] = 7;
  s.enemy_item[2] = 1;
  s.enemy_cg[2].clear();
  draws({{10, 1}});
  start_battle(g, 0);
  EXPECT_EQ(s.e_no, 2);
  EXPECT_EQ(said(), (Strings{"が現れた!!"}));
  EXPECT_TRUE(f.battle_com.visible);
}

TEST_F(EncounterTest, BossReplacesTheLevelAndDoublesComputedHp) {
  s.now_map = 2;
  s.my_lv = 10;
  s.boss_flag = true;
  s.enemy_cg[29].clear();
  s.enemy_item[29] = 1;
  // The slot roll of 4 is taken and then overruled: the boss of map 2 is number 29, slot 9 of its
  // ten.
  draws({{7, 4}, {10, 0}, {10, 1}});
  start_battle(g, 0);
  EXPECT_EQ(s.e_no, 29);
  EXPECT_EQ(s.e_lv, 15);  // map_lv 2 * 5 + 5
  EXPECT_EQ(s.e_maxhp, 175 * 2 + 20);  // 87 + 60 + 10 + 20 - 2, doubled plus 20
  EXPECT_EQ(s.e_exp, 90);
  EXPECT_EQ(s.e_gold, 60);  // (0 + 10 + 10) * 3
  EXPECT_EQ(said(), (Strings{"BOSS・enemy29が現れた!!"}));
  // The text is split into pieces because two question marks followed by a slash form a trigraph,
  // which a compiler with trigraphs enabled would turn into a backslash.
  EXPECT_NE(u8(f.e_state_l.caption)
                .find("HP> ????"
                      "/"
                      "????"),
            std::string::npos);
}

TEST_F(EncounterTest, ExtraBattleOnItsOwnMapMeetsTheRareEnemy) {
  s.now_map = 1;
  s.extra_flag = true;
  s.enemy_cg[17].clear();
  s.enemy_item[17] = 1;
  s.enemy_gold[17] = 5;
  // The 0 out of 2 chooses the rare enemy, number 17. Its gold and drop are fixed, so the next
  // draw is already the first move.
  draws({{7, 0}, {2, 0}, {10, 1}});
  start_battle(g, 0);
  EXPECT_EQ(s.e_no, 17);
  EXPECT_EQ(u8(s.e_name), "(Ex)enemy17");
  EXPECT_EQ(s.e_lv, 5 + 0 + 1 + 1 + 5);  // n/3 + lv/5 + map_lv, + map, + rare
  EXPECT_EQ(s.e_exp, 50);  // rare wins over Extra
  EXPECT_EQ(said(), (Strings{"珍しい敵・(Ex)enemy17が現れた!!"}));
}

TEST_F(EncounterTest, ForcedIndexEndingInEightIsAnExtraBattle) {
  plain(28);
  // Back to zero after plain(), so that the gold is rolled: the 2 out of 10 below becomes (2 + 1 +
  // 10) * 3 = 39.
  s.enemy_gold[28] = 0;
  draws({{7, 0}, {10, 2}, {10, 1}});
  start_battle(g, 28);
  EXPECT_TRUE(s.extra_flag);
  EXPECT_EQ(u8(s.e_name), "(Ex)enemy28");
  EXPECT_EQ(s.e_lv, 9);  // 28/3 + 0 + 0 + map 0
  EXPECT_EQ(s.e_maxhp, (84 + 36 + 2 - 2) * 2 + 20);
  EXPECT_EQ(s.e_exp, 70);
  EXPECT_EQ(s.e_gold, (2 + 1 + 10) * 3);
  EXPECT_EQ(said(), (Strings{"Extraエネミー・(Ex)enemy28が現れた!!"}));
}

TEST_F(EncounterTest, TableValuesAreTakenAsTheyAre) {
  plain(4);
  s.enemy_hp[4] = 77;
  s.enemy_exp[4] = 33;
  s.enemy_learn[4] = 105;
  s.extra_flag = true;
  // With HP, experience, gold and drop all given by the table, just the slot roll and the first
  // move are drawn.
  draws({{7, 0}, {10, 1}});
  start_battle(g, 4);
  EXPECT_EQ(s.e_maxhp, 77);  // never doubled
  EXPECT_EQ(s.e_exp, 33);
  EXPECT_EQ(s.e_gold, 7);
  EXPECT_EQ(s.e_item, 1);
  EXPECT_EQ(s.e_learn, 105);
}

TEST_F(EncounterTest, ExperienceByLevelDifference) {
  struct Case {
    int32_t n, e_lv, exp;
  };
  // my_lv 10: e_lv = n / 3 + 2.
  for (Case c : {Case{29, 11, 15}, Case{33, 13, 20}, Case{36, 14, 50}, Case{15, 7, 3}, Case{24, 10, 9}, Case{21, 9, 6},
                 Case{19, 8, 5}, Case{60, 22, 90}}) {
    SCOPED_TRACE(c.n);
    s.my_lv = 10;
    s.extra_flag = false;
    plain(c.n);
    draws({{7, 0}, {10, 1}});
    start_battle(g, c.n);
    EXPECT_EQ(s.e_lv, c.e_lv);
    EXPECT_EQ(s.e_exp, c.exp);
  }
}

TEST_F(EncounterTest, HeavenAndDemonMeterRaiseHolyAndEvilEnemies) {
  struct Case {
    int32_t tenma, n, e_lv;
  };
  // n 23 is element 3 (聖) of base level 7, n 24 element 4 (悪) of base level 8.
  for (Case c : {Case{70, 23, 11}, Case{70, 24, 8}, Case{20, 24, 14}, Case{20, 23, 7}}) {
    SCOPED_TRACE(c.tenma * 1000 + c.n);
    s.tenma = c.tenma;
    plain(c.n);
    draws({{7, 0}, {10, 1}});
    start_battle(g, c.n);
    EXPECT_EQ(s.e_lv, c.e_lv);
  }
}

TEST_F(EncounterTest, DropRollsRareAndPhantomItems) {
  plain(3);
  s.enemy_item[3] = 0;
  s.my_item[350] = 1;
  s.my_job = job::kExplorer;  // 1 in 10 and 1 in 40
  // 120 is no consumable and is drawn again as 9, which the 1 out of 2 then rejects. The rare roll
  // succeeds and gives 250. The phantom roll succeeds as well, 300 is passed over, and 350 is
  // found.
  draws({{7, 3}, {499, 120}, {499, 9}, {2, 1}, {10, 0}, {499, 250}, {40, 0}, {499, 300}, {499, 350}, {10, 1}});
  start_battle(g, 0);
  EXPECT_EQ(s.e_item, -1);  // the phantom item is owned, overriding the rare one
}

TEST_F(EncounterTest, DropKeepsARareItemTheTableLacksPhantoms) {
  plain(3);
  s.enemy_item[3] = 0;
  // Without its name, item 350 no longer counts as part of the table.
  s.item_name[350].clear();
  // No phantom item in the table: the search draws nothing.
  draws({{7, 3}, {499, 9}, {2, 0}, {30, 0}, {499, 250}, {100, 0}, {10, 1}});
  start_battle(g, 0);
  EXPECT_EQ(s.e_item, 250);
}

TEST_F(EncounterTest, FixedDropOwnedAboveOneHundredIsCleared) {
  struct Case {
    int32_t item, owned, e_item;
  };
  // A fixed drop already owned is dropped for 150 and 420 but kept for the consumable 5, whatever
  // the number owned. Item 500 stays too.
  for (Case c : {Case{150, 1, 0}, Case{150, 0, 150}, Case{420, 2, 0}, Case{5, 9, 5}, Case{500, 1, 500}}) {
    SCOPED_TRACE(c.item);
    plain(3);
    s.enemy_item[3] = c.item;
    // Keeps the write below index 500; for item 500 the owned column has no effect.
    if (c.item < 500) s.my_item[c.item] = c.owned;
    draws({{7, 0}, {10, 1}});
    start_battle(g, 3);
    EXPECT_EQ(s.e_item, c.e_item);
  }
}

TEST_F(EncounterTest, JobEffectsAtTheStart) {
  struct Case {
    int32_t job;
    std::vector<ScriptedRng::Draw> turn;  // the opening turn's draws after rnd(10)
    int32_t my_hp, my_st1, my_st2, e_st1;
    Strings said;
  };
  // The status a job brings can be gone again after the opening turn: kScooter's confusion ends on
  // its 0 out of 4 and kGuGu's sleep on its 0 out of 3, so my_st1 is 0 in both rows. The enemy put
  // to sleep by kGuGu has not had a turn yet and still sleeps. kLucifer is last because it gains
  // MP, which the loop does not set back, and the other rows expect 0.
  const Case cases[] = {
      {job::kAvenger, {}, 500, 0, 9, 0, {"enemy3が現れた!!"}},
      {job::kDestroyer, {}, 101, 0, 0, 0, {"enemy3が現れた!!"}},
      {job::kSuperHero, {}, 101, 0, 0, 0, {"enemy3が現れた!!"}},
      {job::kScooter, {{4, 0}}, 500, 0, 3, 0, {"enemy3が現れた!!", "ソルベアの混乱が解けた!"}},
      {job::kGuGu, {{3, 0}}, 500, 0, 0, st1::kSleep, {"enemy3が現れた!!", "ソルベアは目を覚ました!"}},
      {job::kLucifer, {}, 500, 0, 0, 0, {"enemy3が現れた!!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    forget();
    s.my_job = c.job;
    // Half of the maximum, so that a job which lowers HP stands out from the 500 of the others.
    s.my_maxhp = s.my_hp = 1000;
    s.my_hp = 500;
    s.my_st1 = s.my_st2 = 0;
    plain(3);
    draws({{7, 0}, {10, 1}});
    for (auto d : c.turn) rng.push(d.n, d.value);
    start_battle(g, 3);
    EXPECT_EQ(s.my_hp, c.my_hp);
    EXPECT_EQ(s.my_st1, c.my_st1);
    EXPECT_EQ(s.my_st2, c.my_st2);
    EXPECT_EQ(s.e_st1, c.e_st1);
    EXPECT_EQ(said(), c.said);
    EXPECT_EQ(s.my_mp, c.job == job::kLucifer ? 3 : 0);
  }
}

TEST_F(EncounterTest, SentimentalBeatHalvesTheEnemyOfALowerLevel) {
  s.my_job = job::kCentiBeat;
  // The enemy's level is 3 / 3 + 5 / 5 + 0 = 2, below the player's 5, so the job's effect applies.
  s.my_lv = 5;
  plain(3);
  s.enemy_hp[3] = 41;
  draws({{7, 0}, {10, 1}});
  start_battle(g, 3);
  EXPECT_EQ(said(), (Strings{"enemy3が現れた!!", "敵のHPを半減させた!!"}));
  // 41 less its half rounded down, 20, leaves 21.
  EXPECT_EQ(s.e_hp, 21);
  EXPECT_EQ(pauses_of(1), 20);  // flash 17
}

TEST_F(EncounterTest, EnemyMovesFirstThenTheLuciferGetsThreeMp) {
  s.my_job = job::kLucifer;
  s.my_st2 = 4;
  plain(3);
  // The 0 out of 10 gives the enemy the first move, and the 1 out of 30 means that it does not
  // stumble.
  draws({{7, 0}, {10, 0}, {30, 1}, {15, 14}});  // default pattern, 1 in 15: "＞ユージュアル２"
  start_battle(g, 3);
  EXPECT_EQ(said(), (Strings{"enemy3が現れた!!", "先手をとられた!!", "enemy3の攻撃", "＞ユージュアル２",
                             "+ソルベアの第２ステータスが解除された!!"}));
  EXPECT_EQ(s.my_st2, 0);
  EXPECT_EQ(s.my_mp, 3);
  EXPECT_TRUE(f.battle_com.visible);
}

TEST_F(EncounterTest, MissingEnemyPictureShowsItsErrorAndTheBattleGoesOn) {
  plain(3);
  s.enemy_cg[3] = sj("nothing.bmp");
  draws({{7, 0}, {10, 1}});
  start_battle(g, 3);
  // An ASSERT, because the next line reads the first error and needs it to exist.
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("nothing.bmp"), std::string::npos);
  EXPECT_TRUE(f.battle_com.visible);
  host.events.clear();  // the error was expected
}

}  // namespace
}  // namespace holon
