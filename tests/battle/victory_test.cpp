// Victory: rewards, drops, job proficiency, map progress, the boss clear; the random find.
#include <filesystem>
#include <functional>

#include "battle/battle.h"
#include "battle/battle_util.h"
#include "battle_fixture.h"
#include "core/core.h"
#include "state/codes.h"
#include "story/story.h"

namespace holon {
namespace {

using test::u8;
using Strings = std::vector<std::string>;

// The tests start from an enemy already beaten, so check_victory(g) can be called at once. They
// script the random draws in the order the victory code takes them, as pairs of range and value:
// {4, 1} is a draw out of 4 that gives 1. Then they compare the lines shown and the state in s. A
// change in the number or order of draws can therefore break a test even when the rewards stay the
// same.
struct VictoryTest : test::BattleTest {
  void SetUp() override {
    BattleTest::SetUp();
    won();
  }
  // A beaten enemy: 15 yen and 9 experience, no fixed drop.
  void won() {
    // Loops that reset the state call won() again after the reset and before their own changes, so
    // that those changes are not overwritten.
    enemy(100, 5);
    s.e_hp = 0;
  }
  // A leading + marks a line added below the one already in the message box; a line without it
  // starts the box afresh. That is why the defeat line is gone from the caption in the first test.
  const Strings kDefeat{"スライムを見事倒した!!", "お金15円を入手!!", "+経験値9を入手!!"};
};

TEST_F(VictoryTest, RewardsMapProgressAndTheEnd) {
  s.my_maxhp = 50;
  s.my_hp = 20;
  s.my_mp = 2;
  // The draw out of 2 is the Ark roll: here 1 gives one Ark, so 10 becomes 11. The draw out of 4
  // is the drop roll, where 0 leads to a find and 1 does not.
  draws({{2, 1}, {4, 1}});
  check_victory(g);
  EXPECT_EQ(said(), (Strings{"スライムを見事倒した!!", "お金15円を入手!!", "+Arkを1増加!!", "+経験値9を入手!!"}));
  EXPECT_EQ(u8(f.moji_l.caption), "お金15円を入手!!\rArkを1増加!!\r経験値9を入手!!");
  EXPECT_EQ(s.my_gold, 15);
  EXPECT_EQ(s.my_ark, 11);
  EXPECT_EQ(s.my_exp, 9);
  EXPECT_EQ(s.my_job_exp[job::kHuman], 1);
  EXPECT_EQ(s.map_clear[0], 1);
  EXPECT_EQ(s.my_mp, 0);
  EXPECT_EQ(s.my_hp, 30);
  EXPECT_FALSE(f.e_state_box.visible);
  EXPECT_TRUE(f.main_com.visible);
}

// The two guards are tried one at a time: first a beaten enemy with no battle box shown, then a
// shown box with an enemy at 1 HP.
TEST_F(VictoryTest, NothingWithoutABattleOrWhileTheEnemyLives) {
  f.e_state_box.visible = false;
  check_victory(g);
  s.e_hp = 1;
  f.e_state_box.visible = true;
  check_victory(g);
  EXPECT_TRUE(said().empty());
  EXPECT_EQ(s.my_gold, 0);
}

TEST_F(VictoryTest, JobsAndEnemiesThatChangeTheRewards) {
  // setup runs after won(), so it can replace the enemy's number or experience too. gold, ark and
  // exp are totals after the win, not gains: the state starts with 10 Ark, so the Ark lad's 12
  // make 22.
  struct Case {
    const char* name;
    std::function<void(GameState&)> setup;
    int32_t ark_roll;
    Strings lines;
    int32_t gold, ark, exp;
  };
  // The base is 15 yen and 9 experience. The golden king gets 15 x 2 = 30 yen, the heaven knight
  // 50 x 3 / 2 = 75 experience. On map 7 an Ark roll of 0 still gives 2; on map 0 it gives none
  // and the Ark line is left out.
  const Case cases[] = {
      {"golden king doubles the money, shown twice",
       [](GameState& st) { st.my_job = job::kGoldenKing; },
       1,
       {"スライムを見事倒した!!", "お金30円を入手!!", "+Arkを1増加!!", "+経験値9を入手!!"},
       30,
       11,
       9},
      {"Ark of enemy 45 for the Ark lad",
       [](GameState& st) { st.my_job = job::kArkLad, st.e_no = 45; },
       1,
       {"スライムを見事倒した!!", "お金15円を入手!!", "+Arkを12増加!!", "+経験値9を入手!!"},
       15,
       22,
       9},
      {"map level adds to the Ark",
       [](GameState& st) { st.now_map = 7; },
       0,
       {"スライムを見事倒した!!", "お金15円を入手!!", "+Arkを2増加!!", "+経験値9を入手!!"},
       15,
       12,
       9},
      {"no Ark, no line",
       [](GameState&) {},
       0,
       {"スライムを見事倒した!!", "お金15円を入手!!", "+経験値9を入手!!"},
       15,
       10,
       9},
      {"heaven knight: half again",
       [](GameState& st) { st.my_job = job::kHeavenlyKnight, st.e_exp = 50; },
       0,
       {"スライムを見事倒した!!", "お金15円を入手!!", "+経験値75を入手!!"},
       15,
       10,
       75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    reset_state(s);
    s.my_name = test::sj("ソルベア");
    won();
    c.setup(s);
    draws({{2, c.ark_roll}, {4, 1}});
    check_victory(g);
    EXPECT_EQ(said(), c.lines);
    EXPECT_EQ(s.my_gold, c.gold);
    EXPECT_EQ(s.my_ark, c.ark);
    EXPECT_EQ(s.my_exp, c.exp);
  }
}

// {4, 0} passes the drop roll. With a fixed drop in e_item a draw out of 2 follows, where 1 gives
// that item and 0 turns to a random find; an e_item of 0 or -1 skips this draw. The explorer rolls
// out of 2 instead of 4.
TEST_F(VictoryTest, Drops) {
  struct Case {
    const char* name;
    int32_t e_item, owned, job;
    std::vector<ScriptedRng::Draw> draws;  // from the drop roll on
    Strings found;
    int32_t count_after;
  };
  // In the random find {3, 1} is the amount less one, so 2 pieces; {499, 9} picks item 9; {100, 5}
  // and {300, 7} miss the rarer classes. Special items and equipment already owned are not shown,
  // while a consumable at 99 is announced although its count stays.
  const Case cases[] = {
      {"no drop", 150, 0, job::kHuman, {{4, 1}}, {}, 0},
      {"special item", 150, 0, job::kHuman, {{4, 0}, {2, 1}}, {"不思議なITEM「謎の鍵」を見つけた!!"}, 1},
      {"special item owned", 150, 1, job::kHuman, {{4, 0}, {2, 1}}, {}, 1},
      {"equipment", 410, 0, job::kHuman, {{4, 0}, {2, 1}}, {"装備品「item410」を見つけた!!"}, 1},
      {"equipment owned", 410, 3, job::kHuman, {{4, 0}, {2, 1}}, {}, 3},
      {"consumable stays at 99", 5, 99, job::kHuman, {{4, 0}, {2, 1}}, {"ITEM「item5」を見つけた!!"}, 99},
      {"consumable of kind 0 gives nothing", 7, 0, job::kHuman, {{4, 0}, {2, 1}}, {}, 0},
      {"rare item in the drop gives nothing", 250, 0, job::kHuman, {{4, 0}, {2, 1}}, {}, 0},
      {"the other half finds at random",
       150,
       0,
       job::kHuman,
       {{4, 0}, {2, 0}, {3, 1}, {499, 9}, {100, 5}, {300, 7}},
       {"ITEM「item9」を2コ見つけた!!"},
       0},
      {"no fixed drop finds at random",
       0,
       0,
       job::kHuman,
       {{4, 0}, {3, 2}, {499, 9}, {100, 5}, {300, 7}},
       {"ITEM「item9」を3コ見つけた!!"},
       0},
      {"already stolen finds at random",
       -1,
       0,
       job::kHuman,
       {{4, 0}, {3, 0}, {499, 9}, {100, 5}, {300, 7}},
       {"ITEM「item9」を1コ見つけた!!"},
       0},
      {"explorer drops one in two",
       150,
       0,
       job::kExplorer,
       {{2, 0}, {2, 1}},
       {"不思議なITEM「謎の鍵」を見つけた!!"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    reset_state(s);
    s.my_name = test::sj("ソルベア");
    won();
    s.e_item = c.e_item;
    s.my_job = c.job;
    // e_item can be 0 or -1 here, so it serves as an index only when it is above 0.
    if (c.e_item > 0) s.my_item[c.e_item] = c.owned;
    draws({{2, 0}});
    for (auto d : c.draws) rng.push(d.n, d.value);
    check_victory(g);
    Strings want = kDefeat;
    want.insert(want.end(), c.found.begin(), c.found.end());
    EXPECT_EQ(said(), want);
    if (c.e_item > 0) {
      EXPECT_EQ(s.my_item[c.e_item], c.count_after);
    }
  }
}

TEST_F(VictoryTest, ReaperTradesDefenceForAttack) {
  s.my_job = job::kReaper;
  // Defence starts at its floor: both lines are shown, but it stays at 0 instead of going
  // negative.
  s.my_def = 0;
  draws({{2, 0}, {4, 1}});
  check_victory(g);
  Strings want = kDefeat;
  want.insert(want.end(), {"【攻撃力】が1上がった。", "+代わりに【防御力】が1下がった。"});
  EXPECT_EQ(said(), want);
  EXPECT_EQ(s.my_at, 1);
  EXPECT_EQ(s.my_def, 0);
}

TEST_F(VictoryTest, JobProficiency) {
  struct Case {
    int32_t before, after;
    const char* line;
  };
  // A win adds 1. Reaching 10 or 30 announces a level and reaching 40 the mastery; the count stops
  // at 41, so a win at 40 moves on silently.
  for (Case c : {Case{0, 1, nullptr}, Case{9, 10, "JOB【星士】としてのLvが上がった!!"},
                 Case{29, 30, "JOB【星士】としてのLvが上がった!!"},
                 Case{39, 40, "ソルベアはJOB【星士】をマスターした!!"}, Case{40, 41, nullptr}, Case{41, 41, nullptr}}) {
    SCOPED_TRACE(c.before);
    forget();
    // The state is not reset between rounds, so experience adds up: six wins of 9 make 54, which
    // brings no level-up line.
    won();
    s.my_job = job::kStarSage;
    s.my_job_exp[job::kStarSage] = c.before;
    draws({{2, 0}, {4, 1}});
    check_victory(g);
    Strings want = kDefeat;
    if (c.line) want.push_back(c.line);
    EXPECT_EQ(said(), want);
    EXPECT_EQ(s.my_job_exp[job::kStarSage], c.after);
  }
}

TEST_F(VictoryTest, MapProgressOpensTheBoss) {
  struct Case {
    int32_t before, after;
    bool boss_line;
  };
  // The twentieth win is stored as 99, not 20: 18 becomes 19, but 19 becomes 99 and opens the
  // boss. At 99 or 100 the value stays, so ordinary wins neither repeat the line nor undo a clear.
  for (Case c : {Case{18, 19, false}, Case{19, 99, true}, Case{99, 99, false}, Case{100, 100, false}}) {
    SCOPED_TRACE(c.before);
    forget();
    won();
    s.now_map = 2;
    s.map_clear[2] = c.before;
    draws({{2, 0}, {4, 1}});
    check_victory(g);
    Strings want = {"スライムを見事倒した!!", "お金15円を入手!!", "+経験値9を入手!!"};
    if (c.boss_line) want.push_back("ボス戦が可能になった!!");
    EXPECT_EQ(said(), want);
    EXPECT_EQ(s.map_clear[2], c.after);
  }
}

TEST_F(VictoryTest, BossClearsTheMapAndOpensTheNext) {
  struct Case {
    int32_t map;
    const char* box;
  };
  for (Case c : {Case{3, nullptr},
                 Case{8, "長い道のりでしたね。おめでとう！・・・ちなみに隠しＭＡＰがありますよ！！制覇できるか！？"},
                 Case{9, "隠しＭＡＰ最果ての村、クリアおめでとう！"},
                 Case{10, "あなたはこのゲームを完全クリアしました（？）おめでとう！？？？"}}) {
    SCOPED_TRACE(c.map);
    forget();
    won();
    s.now_map = c.map;
    s.map_clear[c.map] = 99;
    // The next map starts at 40 to show that the boss clear sets it to 1 rather than adding to it.
    s.map_clear[c.map + 1] = 40;
    s.boss_flag = true;
    draws({{2, 0}, {4, 1}});
    check_victory(g);
    const Strings lines = said();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "+This MAP is クリア!!");
    EXPECT_EQ(s.map_clear[c.map], 100);
    EXPECT_EQ(s.map_clear[c.map + 1], 1);
    EXPECT_EQ(boxes(), c.box ? Strings{c.box} : Strings{});
    EXPECT_FALSE(s.boss_flag);
  }
}

TEST_F(VictoryTest, ABossChapterThatCannotBeShownStillEndsTheBattle) {
  const auto story3 = tmp.path() / "dat" / "story3.dat";
  struct Case {
    const char* what;
    std::function<void()> break_it;
    std::filesystem::path missing;
    bool story_shown;  // the chapter opened on a page that failed
  };
  // The order matters: the first case deletes story3.dat and the second writes it anew.
  const Case cases[] = {
      {"missing chapter", [&] { std::filesystem::remove(story3); }, story3, false},
      {"missing first picture",
       [&] {
         std::vector<std::string> lines = {"nopic", "ぬしのあと", "end", ""};
         // A chapter has 202 lines, two for each of its 101 pages, so the absent picture of the
         // first page is the only thing that can fail.
         lines.resize(202);
         test::write_bytes(story3, test::crlf(lines));
       },
       tmp.path() / "cg" / "nopic.bmp", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.break_it();
    forget();
    won();
    s.now_map = 3;
    s.map_clear[3] = 99;
    s.boss_flag = true;
    draws({{2, 0}, {4, 1}});
    check_victory(g);
    EXPECT_EQ(errors(), Strings{"ファイル " + c.missing.string() + " は開けません"});
    EXPECT_EQ(s.map_clear[3], 100);
    EXPECT_EQ(s.map_clear[4], 1);
    // The battle is over and the exploration panel is back.
    EXPECT_FALSE(f.e_state_box.visible);
    EXPECT_FALSE(f.battle_com.visible);
    EXPECT_TRUE(f.main_com.visible);
    EXPECT_FALSE(s.boss_flag);
    // Either the main window is shown, or the story window with NEXT, whose close box returns to it.
    EXPECT_EQ(f.visible, !c.story_shown);
    EXPECT_EQ(g.story.visible, c.story_shown);
    if (c.story_shown) {
      EXPECT_TRUE(g.story.ok_b.visible);
      story::FormClose(g);
      EXPECT_TRUE(f.visible);
    }
  }
  forget();
}

TEST_F(VictoryTest, VictoryLevelsUpOnce) {
  s.my_exp = 95;
  s.e_exp = 90;
  // The order of the draws is the order of the steps: the Ark roll, three draws for the level-up,
  // the drop roll last. 95 + 90 = 185 experience gives a single level and the rest is not carried
  // over.
  draws({{2, 0}, {5, 0}, {2, 0}, {2, 0}, {4, 1}});
  check_victory(g);
  EXPECT_EQ(said(), (Strings{"スライムを見事倒した!!", "お金15円を入手!!", "+経験値90を入手!!", "レベルアップ!!",
                             "+最大HPが3上がった!"}));
  EXPECT_EQ(s.my_lv, 2);
  EXPECT_EQ(s.my_exp, 0);
}

struct FindCase {
  const char* name;
  int32_t job;
  std::vector<ScriptedRng::Draw> draws;
  const char* line;  // nullptr: nothing shown
  bool result;
  int32_t item, count;
  int32_t owned = 0;
};

TEST_F(VictoryTest, RandomFindOutsideABattle) {
  // The consumable is drawn first, again and again until the index fits: 300 is refused, 9 taken.
  // Then 0 out of 100 turns the find into a rare item, or else 0 out of 300 into a phantom one,
  // each with an index draw of its own. If that item is already owned, the find ends with false
  // and does not fall back to the consumable.
  const FindCase cases[] = {
      {"a consumable",
       job::kHuman,
       {{499, 300}, {499, 9}, {100, 5}, {300, 7}},
       "ITEM「item9」を1コ見つけた!!",
       true,
       9,
       1},
      {"a phantom item",
       job::kHuman,
       {{499, 9}, {100, 5}, {300, 0}, {499, 7}, {499, 350}},
       "幻ITEM「幻の羽」を見つけた!!",
       true,
       350,
       1},
      {"a phantom item owned", job::kHuman, {{499, 9}, {100, 5}, {300, 0}, {499, 350}}, nullptr, false, 350, 1, 1},
      {"a rare item",
       job::kHuman,
       {{499, 9}, {100, 0}, {499, 250}},
       "レアITEM「星のかけら」を見つけた!!",
       true,
       250,
       1},
      {"a rebirth stone", job::kHuman, {{499, 9}, {100, 0}, {499, 299}}, "転生石「転生石α」を見つけた!!", true, 299, 1},
      {"a rare item owned", job::kHuman, {{499, 9}, {100, 0}, {499, 299}}, nullptr, false, 299, 2, 2},
      {"explorer odds",
       job::kExplorer,
       {{499, 9}, {30, 1}, {90, 0}, {499, 350}},
       "幻ITEM「幻の羽」を見つけた!!",
       true,
       350,
       1},
      {"count stops at 99",
       job::kHuman,
       {{499, 9}, {100, 1}, {300, 1}},
       "ITEM「item9」を1コ見つけた!!",
       true,
       9,
       99,
       99},
  };
  f.e_state_box.visible = false;
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    s.my_job = c.job;
    s.my_item[c.item] = c.owned;
    for (auto d : c.draws) rng.push(d.n, d.value);
    EXPECT_EQ(random_find(g), c.result);
    EXPECT_EQ(said(), c.line ? Strings{c.line} : Strings{});
    EXPECT_EQ(s.my_item[c.item], c.count);
    // No scripted draw may be left over, so a roll that is skipped also fails the case.
    EXPECT_EQ(rng.left(), 0u);
  }
}

TEST_F(VictoryTest, RandomFindGivesUpWhenTheTableHasNoConsumable) {
  f.e_state_box.visible = false;
  // 300 is no consumable, so all kDrawBound tries miss and the search gives up instead of looping
  // forever. The rolls out of 100 and 300 are still taken afterwards.
  draws_repeat(499, 300, kDrawBound);
  draws({{100, 5}, {300, 7}});
  EXPECT_FALSE(random_find(g));
  EXPECT_TRUE(said().empty());
}

}  // namespace
}  // namespace holon
