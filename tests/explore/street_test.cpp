// Street encounters: chests, paying strangers, the colour question, yes and no.
#include <gtest/gtest.h>

#include "core/core.h"
#include "explore_fixture.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::sj;
using test::u8;
using Strings = std::vector<std::string>;
using Draws = std::vector<ScriptedRng::Draw>;

// Plays each encounter in two presses: walk forces the road roll that starts it, clear_events
// drops what that step reported, and press_with answers with its own scripted draws. The messages,
// the state and the panels then show which branch ran. Encounters that end without a battle should
// leave the player free to walk again, and expect_roaming gathers the signs of that for the chest
// and payment tests.
struct StreetTest : test::ExploreFixture {
  void expect_roaming() {
    EXPECT_TRUE(f.main_com.visible);
    EXPECT_TRUE(side_buttons_enabled());
    EXPECT_EQ(u8(f.walk_b.caption), "歩く");
    EXPECT_FALSE(f.check_b.visible);
  }
};

// random_find outside battle: the consumable i, then no rare (rnd(100) != 0) and no phantom
// (rnd(300) != 0): one unit of i.
Draws plain_find(int32_t i) { return {{499, i}, {100, 5}, {300, 7}}; }

TEST_F(StreetTest, SearchingAChestFindsOneItem) {
  walk(27);
  clear_events();
  press_with("check_b", plain_find(8));
  EXPECT_EQ(messages(), (Strings{"ゴソゴソ...", "ITEM「item8」を1コ見つけた!!"}));
  EXPECT_EQ(s.my_item[8], 1);
  EXPECT_EQ(host.frames, 10);  // the opened chest
  expect_roaming();
}

TEST_F(StreetTest, AnEmptyChestSaysSo) {
  s.item_name[250] = sj("rare250");  // the only rare item, already owned
  s.my_item[250] = 1;
  walk(28);
  clear_events();
  // The 0 out of 100 leads to the rare branch, and the last draw names item 250. It is already
  // owned, so the search yields nothing, and consumable 8 from the first draw is not given
  // instead.
  press_with("check_b", {{499, 8}, {100, 0}, {499, 250}});
  EXPECT_EQ(messages(), (Strings{"ゴソゴソ...", "ゴソゴソ...\r何も入っていなかった..."}));
  EXPECT_EQ(s.my_item[8], 0);
  expect_roaming();
}

TEST_F(StreetTest, OddChestGivesTwoFinds) {
  walk(39);
  clear_events();
  // The chest draws one of three first: 1 means treasure here, while 0 brings the monster of the
  // next test.
  Draws draws{{3, 1}};
  // Draws are used in order, so all three for item 8 must stand before those for item 9.
  for (const auto& d : plain_find(8)) draws.push_back(d);
  for (const auto& d : plain_find(9)) draws.push_back(d);
  press_with("check_b", draws);
  // The first find is shown again with an added line before the second find replaces the whole
  // text.
  EXPECT_EQ(messages(), (Strings{"ゴソゴソ...", "ITEM「item8」を1コ見つけた!!",
                                 "ITEM「item8」を1コ見つけた!!\rさらに・・・", "ITEM「item9」を1コ見つけた!!"}));
  EXPECT_EQ(s.my_item[8], 1);
  EXPECT_EQ(s.my_item[9], 1);
  // Roll 39 sets this flag, and opening the chest has to clear it just as ignoring does.
  EXPECT_FALSE(s.takara_neo);
  expect_roaming();
}

TEST_F(StreetTest, OddChestIsAMonsterOneTimeInThree) {
  quick_battles();
  walk(39);
  clear_events();
  // The 0 out of 3 picks the monster; the other two draws belong to the battle that starts at
  // once.
  press_with("check_b", {{3, 0}, {7, 0}, {10, 1}});
  EXPECT_EQ(messages().front(), "ゴソゴソ...");
  EXPECT_EQ(s.e_no, 90);
  EXPECT_FALSE(s.takara_neo);
  // expect_roaming does not fit here: the battle panel takes the place of the main one, though the
  // walk caption and the side buttons are already back to normal.
  EXPECT_FALSE(f.main_com.visible);
  EXPECT_TRUE(f.battle_com.visible);
  EXPECT_TRUE(side_buttons_enabled());
  EXPECT_EQ(u8(f.walk_b.caption), "歩く");
  EXPECT_FALSE(f.check_b.visible);
}

// --- paying a stranger ---

struct PayCase {
  const char* button;
  // The gold held before paying, and the stranger's value that decides whether the sum is enough.
  int32_t gold, value;
  // Stays empty when the stranger joins, because only a refusal draws, to choose between its two
  // parting lines.
  Draws draws;
  Strings msgs;
  int32_t gold_after;
  // Also selects the expected item entry and frame count below.
  bool joins;
};

TEST_F(StreetTest, PayingAStranger) {
  // Pairs sit on both sides of each limit: 100 yen wins a value up to 150, 500 up to 350 and 5000
  // up to 1000, while 10000 wins even 999999. The money is gone after a refusal too, as in 500 yen
  // for a value of 351, which leaves 0.
  const PayCase cases[] = {
      {"sasou_b", 100, 150, {}, {"100円を渡した", "100円を渡した\ritem380が仲間になった!!"}, 0, true},
      {"sasou_b",
       100,
       151,
       {{2, 0}},
       {"100円を渡した", "100円を渡した\ritem380はフッと言って去っていった..."},
       0,
       false},
      {"sasou2", 600, 350, {}, {"500円を渡した", "500円を渡した\ritem380が仲間になった!!"}, 100, true},
      {"sasou2", 500, 351, {{2, 1}}, {"500円を渡した", "500円を渡した\ritem380は何も言わず去っていった..."}, 0, false},
      {"sasou3", 5000, 1000, {}, {"5000円を渡した", "5000円を渡した\ritem380が仲間になった!!"}, 0, true},
      {"sasou3",
       9000,
       1001,
       {{2, 0}},
       {"5000円を渡した", "5000円を渡した\ritem380はフッと言って去っていった..."},
       4000,
       false},
      {"sasou4", 10000, 999999, {}, {"10000円を渡した", "10000円を渡した\ritem380が仲間になった!!"}, 0, true},
      {"sasou4", 10000, 10, {}, {"10000円を渡した", "10000円を渡した\ritem380が仲間になった!!"}, 0, true},
  };
  for (const PayCase& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " for " + std::to_string(c.value));
    // A stranger is picked only among partners not yet owned, so the one won in the previous round
    // must be given up first.
    s.my_item[380] = 0;
    // With the ignore caption left on the button, the next press would ignore instead of taking a
    // step.
    f.walk_b.caption = sj("歩く");
    walk(33, {{499, 380}});
    s.item_value[380] = c.value;
    s.my_gold = c.gold;
    clear_events();
    press_with(c.button, c.draws);
    EXPECT_EQ(messages(), c.msgs);
    EXPECT_EQ(s.my_gold, c.gold_after);
    // For a partner the item entry holds its value, not a count: joining at 150 stores 150, not 1.
    EXPECT_EQ(s.my_item[380], c.joins ? c.value : 0);
    EXPECT_EQ(s.my_nakama, 0);  // joining does not choose the partner
    for (Button* b : {&f.sasou_b, &f.sasou2, &f.sasou3, &f.sasou4}) EXPECT_FALSE(b->visible);
    EXPECT_EQ(host.frames, c.joins ? 10 : 0);  // "koin.bmp", or the map back
    expect_roaming();
  }
}

TEST_F(StreetTest, PayingWithoutEnoughMoneyKeepsTheStrangerWaiting) {
  // One walk serves all four cases, because a refused payment must leave the encounter as it was.
  walk(33, {{499, 380}});
  const struct {
    const char* button;
    // Each amount is one yen below the price of its button.
    int32_t gold;
  } cases[] = {{"sasou_b", 99}, {"sasou2", 499}, {"sasou3", 4999}, {"sasou4", 9999}};
  for (const auto& c : cases) {
    s.my_gold = c.gold;
    clear_events();
    press_with(c.button);
    // The complaint only replaces the caption and does not pause, so no message is recorded.
    EXPECT_EQ(messages(), Strings{});
    EXPECT_EQ(caption(), "お金が足りません");
    EXPECT_EQ(s.my_gold, c.gold);
    for (Button* b : {&f.sasou_b, &f.sasou2, &f.sasou3, &f.sasou4}) EXPECT_TRUE(b->visible);
    EXPECT_EQ(u8(f.walk_b.caption), "無視する");
    EXPECT_TRUE(side_buttons_disabled());
  }
}

// --- the colour question ---

TEST_F(StreetTest, ColourQuestion) {
  struct Case {
    const char* button;
    // The draw that decides the answer: 0 is right whichever button was pressed, 1 and 2 are
    // wrong.
    int32_t roll;
    std::string reward;
    int32_t maxmp, at, chi, def, ark;
  } cases[] = {
      {"BitBtn1", 0, "【最大ＭＰ】が1上がった。", 4, 1, 0, 0, 10},
      {"BitBtn2", 0, "【攻撃力】【知力】【防御力】がそれぞれ1上がった。", 3, 2, 1, 1, 10},
      {"BitBtn3", 0, "ARKが50上昇した。", 3, 1, 0, 0, 60},
      {"BitBtn1", 1, "", 3, 1, 0, 0, 10},
      {"BitBtn2", 2, "", 3, 1, 0, 0, 10},
      {"BitBtn3", 2, "", 3, 1, 0, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.roll));
    // Rewards change these values, so every case starts from the same numbers; with 10 ark, a gain
    // of 50 gives the expected 60.
    s.my_maxmp = 3, s.my_at = 1, s.my_chi = 0, s.my_def = 0, s.my_ark = 10;
    walk(64, {{3, 0}});
    clear_events();
    press_with(c.button, {{3, c.roll}});
    const std::string head = c.roll == 0 ? "あっ、なんでわかったのー？" : "はっずれー☆";
    // Each message repeats the text so far and adds a line. A right answer gives three messages, a
    // wrong one two, since the reward line is missing.
    Strings want{head};
    if (c.roll == 0) want.push_back(head + "\r" + c.reward);
    want.push_back(want.back() + "\r極北人は去って行った・・・・");
    EXPECT_EQ(messages(), want);
    EXPECT_EQ(s.my_maxmp, c.maxmp);
    EXPECT_EQ(s.my_at, c.at);
    EXPECT_EQ(s.my_chi, c.chi);
    EXPECT_EQ(s.my_def, c.def);
    EXPECT_EQ(s.my_ark, c.ark);
    EXPECT_FALSE(f.north_com.visible);
    EXPECT_TRUE(f.main_com.visible);
    EXPECT_EQ(f.cg.canvas.pixel(100, 100), 0x20A020u);
  }
}

// --- yes and no ---

TEST_F(StreetTest, YesToTheDemonKing) {
  s.kami = 2;
  s.tenma = 3;
  // The first draw passes over the colour question, and the second brings the demon king.
  walk(64, {{3, 1}, {3, 1}});
  clear_events();
  press_with("BitBtn5");
  const std::string a = "【痛み】が3上がった。";
  EXPECT_EQ(messages(),
            (Strings{"よかろう。", a, a + "\r【天魔計】が魔王星へ5移動した。",
                     a + "\r【天魔計】が魔王星へ5移動した。\r【神】が3下がった。",
                     a + "\r【天魔計】が魔王星へ5移動した。\r【神】が3下がった。\r魔王は去って行った・・・・"}));
  EXPECT_EQ(s.itami, 3);
  // 2 - 3 would be -1, but the value ends at 0.
  EXPECT_EQ(s.kami, 0);
  EXPECT_EQ(s.tenma, 0);  // -2, brought back by the refresh
  EXPECT_FALSE(f.yes_com.visible);
  EXPECT_TRUE(f.main_com.visible);
}

TEST_F(StreetTest, YesToDilemma) {
  s.tenma = 95;
  // The second draw is not the demon king's 1, so a third is made, and its 2 brings Dilemma.
  walk(64, {{3, 1}, {3, 0}, {3, 2}});
  clear_events();
  press_with("BitBtn5");
  const std::string a = "【神】が4上がった。";
  EXPECT_EQ(messages(),
            (Strings{"よし。", a, a + "\r【天魔計】が天界へ7移動した。",
                     a + "\r【天魔計】が天界へ7移動した。\r【忠誠】が1上がった。",
                     a + "\r【天魔計】が天界へ7移動した。\r【忠誠】が1上がった。\rジレンマは去って行った・・・・"}));
  EXPECT_EQ(s.kami, 4);
  EXPECT_EQ(s.tyusei, 2);
  EXPECT_EQ(s.tenma, 100);  // 102, brought back by the refresh
  EXPECT_TRUE(f.main_com.visible);
}

TEST_F(StreetTest, NoChangesNothing) {
  // Both offers are refused in turn, the demon king's first and then Dilemma's, since they share
  // the same two buttons.
  for (const Draws& offer : {Draws{{3, 1}, {3, 1}}, Draws{{3, 1}, {3, 0}, {3, 2}}}) {
    s.kami = 5, s.tenma = 50, s.itami = 0, s.tyusei = 1;
    walk(64, offer);
    // Must be read before the press, because the farewell is added to the text of the offer.
    const std::string before = caption();
    clear_events();
    press_with("BitBtn6");
    EXPECT_EQ(messages(), Strings{before + "\r去って行った・・・・"});
    EXPECT_EQ(s.kami, 5);
    EXPECT_EQ(s.tenma, 50);
    EXPECT_EQ(s.itami, 0);
    EXPECT_EQ(s.tyusei, 1);
    EXPECT_FALSE(f.yes_com.visible);
    EXPECT_TRUE(f.main_com.visible);
  }
}

}  // namespace
}  // namespace holon
