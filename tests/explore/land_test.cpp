// The events of the built-in land: all 21 lands, the battle lands, the finds and their bounds.
#include <gtest/gtest.h>

#include <functional>

#include "core/core.h"
#include "explore/scene.h"
#include "explore_fixture.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::sj;
using test::u8;
using Strings = std::vector<std::string>;
using Draws = std::vector<ScriptedRng::Draw>;

// The message line at each pause when `lines` are shown one under the other.
Strings stacked(const Strings& lines) {
  // Each entry repeats the ones before it: {"A", "B"} gives "A", then "A\rB". The first line is
  // told by `out` being empty, so it gets no leading "\r".
  Strings out;
  std::string text;
  for (const auto& l : lines) {
    text = out.empty() ? l : text + "\r" + l;
    out.push_back(text);
  }
  return out;
}

// The left list is taken by value and extended, so the caller's own list stays as it was.
Strings operator+(Strings a, const Strings& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One walk onto a land. `draws` scripts the random numbers in order as pairs of range and result:
// {5, 3} is a draw of range 5 that gives 3. `setup` and `check` may be null.
struct LandCase {
  int32_t land;
  const char* what;
  std::function<void(GameState&)> setup;
  Draws draws;
  Strings msgs;  // after "トコトコ"
  std::function<void(const GameState&)> check;
};

struct LandTest : test::ExploreFixture {
  void run(const LandCase& c) {
    SCOPED_TRACE(std::to_string(c.land) + " " + c.what);
    // The land number goes in before `setup`, so a case could still change it. Events are cleared
    // after both, which leaves just the walk's own messages to compare.
    s.my_tochi = c.land;
    if (c.setup) c.setup(s);
    clear_events();
    walk(60, c.draws);
    // The whole list is compared, so an extra message fails too. A number that is no land must
    // give the walking line alone.
    EXPECT_EQ(messages(), Strings{"トコトコ"} + c.msgs);
    if (c.check) c.check(s);
    EXPECT_TRUE(f.main_com.visible);
    EXPECT_FALSE(f.e_state_box.visible);
  }
};

// The rows run in order on one game state, so a row must set or undo what an earlier one left: the
// second 413 row clears the item kind the first had set. Finds draw again until an item fits: land
// 420 passes over item 5, which is already held, and takes item 6. A held count of 99 stays 99 in
// land 413 but grows to 100 in lands 406 and 408.
const LandCase kLands[] = {
    {400,
     "",
     [](GameState& s) { s.my_st1 = st1::kConfusion; },
     {},
     stacked({"聖なる雨だ!!", "第１ステータスが解除された!!"}),
     [](const GameState& s) { EXPECT_EQ(s.my_st1, 0); }},
    {401,
     "",
     [](GameState& s) { s.my_st2 = 9; },
     {},
     stacked({"お天気雨だ!!", "第２ステータスが解除された!!"}),
     [](const GameState& s) { EXPECT_EQ(s.my_st2, 0); }},
    {402,
     "",
     nullptr,
     {},
     stacked({"デジャブ・レインだ!!", "【夢】が1上がった!!"}),
     [](const GameState& s) { EXPECT_EQ(s.yume, 1); }},
    {403,
     "",
     nullptr,
     {},
     stacked({"キラキラ・レインだ!!", "【気高さ】が1上がった!!"}),
     [](const GameState& s) { EXPECT_EQ(s.kedakasa, 1); }},
    {404,
     "",
     [](GameState& s) { s.my_maxmp = 7; },
     {},
     stacked({"ふしぎな雨だ!!", "MPが回復した!!"}),
     [](const GameState& s) { EXPECT_EQ(s.my_mp, 7); }},
    {405,
     "",
     [](GameState& s) { s.my_hp = 41; },
     {},
     stacked({"鉄の雨だ!!", "【科学】が1上がった!!", "HPが半減した!!"}),
     [](const GameState& s) {
       EXPECT_EQ(s.kagaku, 1);
       // Halving rounds down: 41 becomes 20.
       EXPECT_EQ(s.my_hp, 20);
     }},
    {405,
     "one HP: none left, no death check",
     [](GameState& s) { s.my_hp = 1; },
     {},
     stacked({"鉄の雨だ!!", "【科学】が1上がった!!", "HPが半減した!!"}),
     [](const GameState& s) {
       // By the same rounding 1 becomes 0, and the walk goes on without counting a death.
       EXPECT_EQ(s.my_hp, 0);
       EXPECT_EQ(s.die_count, 0);
     }},
    {406,
     "mantle",
     [](GameState& s) { s.my_manto = 450, s.my_item[450] = 99; },
     {},
     stacked({"キャンディーの雨だ!!", "マント【item450】の磨きが1上がった!!"}),
     [](const GameState& s) { EXPECT_EQ(s.my_item[450], 100); }},
    {406,
     "no mantle",
     [](GameState& s) { s.my_manto = 0; },
     {},
     stacked({"キャンディーの雨だ!!", "しかし何もおきなかった..."}),
     nullptr},
    {407,
     "partner",
     [](GameState& s) { s.my_nakama = 381, s.my_item[381] = 3; },
     {},
     stacked({"愛の雨だ!!", "パートナー・item381のHPが全快した!!"}),
     [](const GameState& s) { EXPECT_EQ(s.my_item[381], 30); }},
    {407,
     "no partner",
     [](GameState& s) { s.my_nakama = 0; },
     {},
     stacked({"愛の雨だ!!", "しかし何もおきなかった..."}),
     nullptr},
    {408,
     "",
     [](GameState& s) { s.my_item[409] = 99; },
     {},
     stacked({"星くずの雨だ!!", "星を１コ入手した"}),
     [](const GameState& s) { EXPECT_EQ(s.my_item[409], 100); }},
    {410,
     "",
     nullptr,
     {},
     stacked({"おはじきの雨だ!!", "【知力】が1上がった!!"}),
     [](const GameState& s) { EXPECT_EQ(s.my_chi, 1); }},
    {412,
     "",
     nullptr,
     {{499, 150}, {499, 420}, {499, 7}},
     {"ツンのおしっこだ!!", "ITEM「item7」を1コ見つけた!!"},
     [](const GameState& s) { EXPECT_EQ(s.my_item[7], 1); }},
    {413,
     "",
     [](GameState& s) { s.item_kind[12] = 97, s.my_item[12] = 99; },
     {{499, 5}, {499, 12}},
     {"ラフマニノフの前奏曲だ!!", "「item12」を1コ見つけた!!"},
     [](const GameState& s) { EXPECT_EQ(s.my_item[12], 99); }},
    {413,
     "no music in the table: nothing drawn",
     [](GameState& s) { s.item_kind[12] = 0; },
     {},
     stacked({"ラフマニノフの前奏曲だ!!", "なにも見つからなかった････"}),
     nullptr},
    {414,
     "",
     [](GameState& s) { s.my_ark = 10; },
     {{5, 3}},
     stacked({"ムンの涙だ!!", "Ａｒｋが4回復した"}),
     [](const GameState& s) { EXPECT_EQ(s.my_ark, 14); }},
    {416,
     "",
     [](GameState& s) { s.my_lv = 5, s.my_gold = 7; },
     {{3000, 100}},
     stacked({"ヴォマクトの借金だ!!", "600円入手した", "レベルが1下がってしまった"}),
     [](const GameState& s) {
       // The gain is 500 plus the draw: 7 + 500 + 100 = 607.
       EXPECT_EQ(s.my_gold, 607);
       EXPECT_EQ(s.my_lv, 4);
     }},
    {416,
     "level 1 stays",
     [](GameState& s) { s.my_gold = 0; },
     {{3000, 2999}},
     stacked({"ヴォマクトの借金だ!!", "3499円入手した", "レベルが1下がってしまった"}),
     [](const GameState& s) {
       EXPECT_EQ(s.my_gold, 3499);
       // The message still speaks of a lost level, but the level does not go below 1.
       EXPECT_EQ(s.my_lv, 1);
     }},
    {417,
     "",
     nullptr,
     {},
     stacked({"やむことのない雨だ!!", "レベルが1上がった"}),
     [](const GameState& s) { EXPECT_EQ(s.my_lv, 2); }},
    {418,
     "",
     [](GameState& s) { s.item_name[299] = from_utf8("転生石A"); },
     {{499, 298}, {499, 299}},
     {"転生の雨だ!!", "転生石【転生石A】を1コ見つけた!!"},
     [](const GameState& s) { EXPECT_EQ(s.my_item[299], 1); }},
    {420,
     "",
     [](GameState& s) { s.my_item[5] = 1; },
     {{499, 150}, {499, 5}, {499, 420}, {499, 6}},
     {"宝島だ!!", "ITEM【item6】を1コ見つけた!!"},
     [](const GameState& s) { EXPECT_EQ(s.my_item[6], 1); }},
    {421,
     "",
     nullptr,
     {},
     stacked({"カルロ血の雨だ!!", "【攻撃力】が1上がった"}),
     [](const GameState& s) { EXPECT_EQ(s.my_at, 2); }},
    {409, "the star is no land", nullptr, {}, {}, nullptr},
    {399, "no land", nullptr, {}, {}, nullptr},
    {700, "no land", nullptr, {}, {}, nullptr},
};

TEST_F(LandTest, EveryLandEvent) {
  for (const LandCase& c : kLands) {
    // Some rows change HP or level, so these start afresh each time. Other values carry over, and
    // checks such as `yume` being 1 hold because no earlier row raises them.
    s.my_hp = s.my_maxhp = 50;
    s.my_lv = 1;
    run(c);
  }
}

TEST_F(LandTest, PictureOfEachLand) {
  for (const LandCase& c : kLands) {
    if (c.land == 409 || c.land < 400 || c.land > 421) continue;
    s.my_lv = 1;
    run(c);
    // The star, 409, has no picture, so the numbers close up behind it: 408 is picture 8, 410 is 9
    // and 421 is 20.
    const int n = c.land <= 408 ? c.land - 400 : c.land - 401;
    // The corner pixel tells the pictures apart: land 410 expects 0x806009.
    EXPECT_EQ(f.bak.canvas.pixel(0, 0), 0x806000u + static_cast<uint32_t>(n)) << c.land;
  }
  s.my_tochi = 409;
  clear_events();
  walk(61);
  EXPECT_EQ(host.frames, 4);  // the shake only: no picture
}

TEST_F(LandTest, TreasureIslandGivesUpAfter998Draws) {
  // Item 150 never fits, so only the limit on draws can end the search.
  run({420, "every draw unnamed", nullptr, times(998, {499, 150}), stacked({"宝島だ!!", "なにも見つからなかった････"}),
       nullptr});
}

TEST_F(LandTest, FindsOfAKindStopAfterTheirBound) {
  // A table with one item of the kind that the draws never meet.
  s.item_kind[12] = 97;
  // Unlike the row where no item has the kind and nothing is drawn, item 12 makes the search start
  // here. Item 5 is not of that kind, so the search ends at the bound.
  run({413, "bound", nullptr, times(kDrawBound, {499, 5}),
       stacked({"ラフマニノフの前奏曲だ!!", "なにも見つからなかった････"}),
       [](const GameState& st) { EXPECT_EQ(st.my_item[12], 0); }});
}

// --- the battle lands ---

struct BattleLandCase {
  // Enemies are numbered ten to a map. Land 411 on map 3 draws map 2 and slot 4, giving 24. Land
  // 415 takes slot 9, so map 1 gives 19. Land 419 takes slot 8 for a draw of 0 and slot 7 for 1,
  // so map 3 with 1 gives 37.
  int32_t land, map;
  Draws draws;  // the land's own, before the battle's set-up
  int32_t enemy;
  bool extra;
};

TEST_F(LandTest, BattleLandsFightAnEnemyOfAnEarlierMap) {
  const BattleLandCase cases[] = {
      {411, 3, {{3, 2}, {7, 4}}, 24, false},  // the map draw first
      {411, 0, {{7, 5}}, 5, false},  // rnd(0) is 0 and draws nothing
      {415, 2, {{2, 1}}, 19, false},  // a boss slot, fought as an ordinary battle
      {415, 0, {}, 9, false},
      {419, 1, {{1, 0}, {2, 0}}, 8, true},
      {419, 4, {{4, 3}, {2, 1}}, 37, true},
  };
  quick_battles();
  for (const BattleLandCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.land) + " on map " + std::to_string(c.map));
    s.my_tochi = c.land;
    s.now_map = c.map;
    // The battle of the case before is left open, so its flags and the visible panels are put back
    // by hand before the next walk.
    s.boss_flag = s.extra_flag = false;
    f.e_state_box.visible = false;
    f.battle_com.visible = false;
    f.main_com.visible = true;
    clear_events();
    Draws draws = c.draws;
    // This draw is still used up though the land has already fixed the enemy: on map 3 the first
    // case must meet enemy 24, not one from slot 0.
    draws.push_back({7, 0});  // the encounter's slot draw
    draws.push_back({10, 1});  // the player's side moves first
    walk(2, draws);
    const std::string title = c.land == 411   ? "モンスターハウスだ!!"
                              : c.land == 415 ? "ファイトクラブだ!!"
                                              : "豪傑達の黄昏だ!!";
    // Stops the test before the index below could run past the end; entry 0 is the walking line.
    ASSERT_GE(messages().size(), 2u);
    EXPECT_EQ(messages()[1], title);
    EXPECT_EQ(s.e_no, c.enemy);
    EXPECT_EQ(s.extra_flag, c.extra);
    EXPECT_FALSE(s.boss_flag);
    EXPECT_FALSE(f.main_com.visible);
    EXPECT_TRUE(f.e_state_box.visible);
    EXPECT_TRUE(f.battle_com.visible);
  }
}

}  // namespace
}  // namespace holon
