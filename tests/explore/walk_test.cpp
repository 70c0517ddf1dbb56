// Walking: the step, the road roll's ranges, ignoring what waits, and every road event.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/core.h"
#include "explore_fixture.h"
#include "form/canvas.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::sj;
using test::u8;
using Strings = std::vector<std::string>;
using Draws = std::vector<ScriptedRng::Draw>;

// Walks under a scripted random source: a test names the road roll and the draws its event will
// use, then compares messages, caption, frames and state. event_of and outcome_of describe one
// short course for each kind of event, and RoadRollTest runs them over all rolls, while the other
// tests follow single events through their branches. Only lines that pause count as messages, so a
// caption may hold text that is absent from them. Some events leave something waiting, and the
// next press of walk_b then ignores it.
struct WalkTest : test::ExploreFixture {};

TEST_F(WalkTest, AStepShakesCountsAndRollsOnce) {
  s.walk_count = 41;
  walk(0);  // a land roll without a land
  EXPECT_EQ(host.frames, 4);
  EXPECT_EQ(s.walk_count, 42);
  // The "nothing happened" line is missing here because it is shown without a pause; only the
  // caption has it.
  EXPECT_EQ(messages(), Strings{"トコトコ"});
  EXPECT_EQ(caption(), "なにもなかった....");
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_EQ(u8(f.walk_b.caption), "歩く");

  // The counter stops at 999999999: another step leaves it there instead of adding one.
  s.walk_count = 999999999;
  walk(63);
  EXPECT_EQ(s.walk_count, 999999999);
}

// --- the road roll: which event each of the 69 outcomes runs ---

enum class Ev { Land, Battle, Chest, Stranger, Pitfall, Swamp, OddChest, Rain, King, Visitor, Trader, Finds };

// Maps a roll to its event by the first range that holds it, both ends included. The ranges do not
// overlap and together cover 0 to 68, with land, battle and chest each split in two. Roll 44, for
// instance, skips 5 to 25 and matches 44 to 59, so it is a battle.
Ev event_of(int e) {
  struct Range {
    int lo, hi;
    Ev ev;
  };
  static constexpr Range kTable[] = {
      {0, 4, Ev::Land},    {60, 63, Ev::Land},     {5, 25, Ev::Battle},   {44, 59, Ev::Battle}, {26, 32, Ev::Chest},
      {67, 68, Ev::Chest}, {33, 33, Ev::Stranger}, {34, 36, Ev::Pitfall}, {37, 38, Ev::Swamp},  {39, 39, Ev::OddChest},
      {40, 42, Ev::Rain},  {43, 43, Ev::King},     {64, 64, Ev::Visitor}, {65, 65, Ev::Trader}, {66, 66, Ev::Finds},
  };
  for (const Range& r : kTable) {
    if (e >= r.lo && e <= r.hi) return r.ev;
  }
  // Marks the test as failed but lets it go on, so a value still has to be returned.
  ADD_FAILURE() << "no event for " << e;
  return Ev::Land;
}

struct Outcome {
  // Must list the event's draws exactly in the order they are made, each as a bound and the value
  // it yields.
  Draws draws;  // after the roll
  std::string caption;  // the message line afterwards
};

// Gives one course per event, mostly a short one, with the draws that force it. The pitfall's 0
// out of 5 dodges and its 1 out of 2 then leaves wildness alone, so the caption ends with the
// dodge. The other branches have tests of their own further down.
Outcome outcome_of(Ev ev) {
  switch (ev) {
    case Ev::Land: return {{}, "なにもなかった...."};
    case Ev::Battle: return {{{20, 1}, {7, 0}, {10, 1}}, "ソルベアの攻撃"};
    case Ev::Chest: return {{}, "宝箱を発見した"};
    case Ev::Stranger: return {{{499, 380}}, "何かがいる!!\ritem380「誰だおまえは...？」"};
    case Ev::Pitfall: return {{{5, 0}, {2, 1}}, "落とし穴だ!!\rとっさに避けたので安全だった。"};
    case Ev::Swamp: return {{{2, 0}}, "毒の沼だ!!\rとっさに避けたので安全だった。"};
    case Ev::OddChest: return {{}, "ちょっと変わった宝箱を発見した"};
    case Ev::Rain: return {{}, "めぐみの雨だ....!\rHPが回復してゆく!!"};
    // The bound of 100 fits a player at level 1, as the king draws up to 100 yen a level.
    case Ev::King: return {{{100, 7}}, "何かがいる!!\r黄金王ヴォマクトが現れた!!\r7円くれた"};
    case Ev::Visitor: return {{{3, 0}}, "極北人が現れた。\r赤の玉、青の玉、選んで！"};
    case Ev::Trader: return {{}, "マーラーが現れた。\r何か売ってくれる？"};
    case Ev::Finds: return {{{5, 0}}, "ソルベアは遠い思い出に思いを馳せた。"};
  }
  // Reached only by a value outside the enum, as every enumerator returns above.
  return {};
}

struct RoadRollTest : test::ExploreFixture, ::testing::WithParamInterface<int> {};

TEST_P(RoadRollTest, EachOutcomeRunsItsEvent) {
  // Needed by the battle rolls only, but set for all so that the body stays the same for each
  // parameter.
  quick_battles();
  const int e = GetParam();
  const Outcome o = outcome_of(event_of(e));
  walk(e, o.draws);
  EXPECT_EQ(caption(), o.caption) << "roll " << e;
  // The step's own message comes first whichever event follows.
  EXPECT_EQ(messages().front(), "トコトコ");
}

// The end of Range is excluded, so this makes 69 tests, for rolls 0 to 68.
INSTANTIATE_TEST_SUITE_P(AllRolls, RoadRollTest, ::testing::Range(0, 69));

// --- waiting states and "無視する" ---

TEST_F(WalkTest, ChestWaitsUntilIgnored) {
  walk(26);
  EXPECT_EQ(messages(), Strings{"トコトコ"});  // the find shows without a pause
  EXPECT_EQ(host.frames, 4 + 10);  // shake, chest picture
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_TRUE(f.check_b.visible);
  EXPECT_TRUE(side_buttons_disabled());
  EXPECT_EQ(u8(f.walk_b.caption), "無視する");
  EXPECT_FALSE(s.takara_neo);

  // Ignoring still shakes, counts and redraws the map, then rolls nothing but rnd(20).
  clear_events();
  // The button is pressed directly here, so the sixteen draws of the step itself are queued by
  // hand, ahead of the one that decides about nobility.
  script(times(16, {10, 0}));
  // Any value but 0 leaves nobility as it is, so the message line ends with the ignoring.
  press_with("walk_b", {{20, 1}});
  // One for the walk that found the chest and one for the step that ignored it.
  EXPECT_EQ(s.walk_count, 2);
  EXPECT_EQ(messages(), Strings{});
  EXPECT_EQ(caption(), "プイ\r...無視した。");
  EXPECT_EQ(u8(f.walk_b.caption), "歩く");
  EXPECT_FALSE(f.check_b.visible);
  EXPECT_TRUE(side_buttons_enabled());
  EXPECT_TRUE(f.main_com.visible);
}

TEST_F(WalkTest, IgnoringTheOddChestOrAStrangerMayRaiseNobility) {
  // Roll 39 is the odd chest, which shares the check button with the plain one and is told apart
  // by takara_neo.
  walk(39);
  EXPECT_TRUE(s.takara_neo);
  EXPECT_EQ(caption(), "ちょっと変わった宝箱を発見した");
  EXPECT_TRUE(f.check_b.visible);
  EXPECT_EQ(u8(f.walk_b.caption), "無視する");
  script(times(16, {10, 9}));
  // The 0 out of 20 is the one value that raises nobility, and only then does the line pause as a
  // message.
  press_with("walk_b", {{20, 0}});
  EXPECT_FALSE(s.takara_neo);
  EXPECT_EQ(messages().back(), "プイ\r...無視した。\r【気高さ】が1上がった!!");
  EXPECT_EQ(s.kedakasa, 1);

  walk(33, {{499, 381}});
  for (Button* b : {&f.sasou_b, &f.sasou2, &f.sasou3, &f.sasou4}) EXPECT_TRUE(b->visible);
  script(times(16, {10, 9}));
  press_with("walk_b", {{20, 5}});
  for (Button* b : {&f.sasou_b, &f.sasou2, &f.sasou3, &f.sasou4}) EXPECT_FALSE(b->visible);
  EXPECT_EQ(s.guest_item, 381);  // kept, only read while the pay buttons show
  EXPECT_TRUE(side_buttons_enabled());
}

// --- the stranger ---

TEST_F(WalkTest, StrangerIsAnUnownedNamedPartnerGreetingByItsNumber) {
  // Makes the second candidate below an owned one, so it has to be passed over.
  s.my_item[381] = 5;
  walk(33, {{499, 150}, {499, 381}, {499, 5}, {499, 383}});  // unnamed, owned, no partner, then one
  EXPECT_EQ(s.guest_item, 383);
  EXPECT_EQ(messages(), (Strings{"トコトコ", "何かがいる!!", "何かがいる!!\ritem383「.....」"}));
  EXPECT_EQ(host.frames, 4 + 11);  // shake, flip-in
  EXPECT_EQ(f.cg.canvas.pixel(100, 100), 0x30C0C0u);  // the portrait over the whole box
  // A corner pixel as well as an inner one, to show that the last flip-in frame fills the full
  // width.
  EXPECT_EQ(f.cg.canvas.pixel(199, 0), 0x30C0C0u);
  for (Button* b : {&f.sasou_b, &f.sasou2, &f.sasou3, &f.sasou4}) EXPECT_TRUE(b->visible);
  EXPECT_FALSE(f.check_b.visible);
  EXPECT_TRUE(side_buttons_disabled());
  EXPECT_EQ(u8(f.walk_b.caption), "無視する");

  const char* greetings[4] = {"「誰だおまえは...？」", "「何か用？」", "「こんにちは。」", "「.....」"};
  // Four numbers in a row reach every greeting through i % 4: 384 gives 0 and the first line, 387
  // gives 3 and the silent one.
  for (int i = 384; i <= 387; ++i) {
    // The previous stranger is still waiting, and with the ignore caption this press would not
    // start a new step.
    f.walk_b.caption = sj("歩く");
    walk(33, {{499, i}});
    EXPECT_EQ(caption(), "何かがいる!!\ritem" + std::to_string(i) + greetings[i % 4]);
  }
}

TEST_F(WalkTest, StrangerSearchGivesUpWhenEveryPartnerIsOwned) {
  // Items 380 to 399 are all owned, so no candidate can pass.
  for (int i = 380; i < 400; ++i) s.my_item[i] = 1;
  // The search ends after 2000 failed draws instead of looping for ever; each of them names the
  // same owned partner.
  walk(33, times(2000, {499, 380}));
  EXPECT_EQ(caption(), "と思ったが気のせいだった....");
  EXPECT_EQ(messages(), (Strings{"トコトコ", "何かがいる!!"}));
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_FALSE(f.sasou_b.visible);
  EXPECT_EQ(u8(f.walk_b.caption), "歩く");
}

TEST(FlipIn, ReversedRectangleDrawsMirroredAndAnEmptyOneNothing) {
  Canvas src(4, 1, 0);
  const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
  for (int x = 0; x < 4; ++x) src.fill(Rect{x, 0, x + 1, 1}, colours[x]);
  // Twice the source width, so every source pixel covers two columns and the mirrored order is
  // easy to compute.
  Canvas dst(8, 2, 0xFFFFFF);
  dst.stretch_mirrored(src, Rect{0, 0, 4, 1}, Rect{8, 0, 0, 2});  // right edge left of the left
  // Columns 0 and 1 take source pixel 3, and columns 6 and 7 take source pixel 0.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.pixel(x, 1), colours[3 - x / 2]) << x;
  Canvas blank(8, 2, 0xFFFFFF);
  // Left and right are both 4, so the target has no width and the canvas must stay white.
  blank.stretch_mirrored(src, Rect{0, 0, 4, 1}, Rect{4, 0, 4, 2});
  for (int x = 0; x < 8; ++x) EXPECT_EQ(blank.pixel(x, 0), 0xFFFFFFu);
  // The same canvas can be used again because the empty target left it untouched. Now the left
  // edge shows source pixel 0 and the right edge pixel 3.
  blank.stretch_mirrored(src, Rect{0, 0, 4, 1}, Rect{0, 0, 8, 2});  // upright
  EXPECT_EQ(blank.pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(blank.pixel(7, 0), 0xFFFF00u);
}

// --- traps, rain and the golden king ---

struct TrapCase {
  const char* what;
  int32_t roll;
  Draws draws;
  Strings msgs;  // after "トコトコ"
  // Expected values after the walk, which starts from 50 HP, wildness 1, no pain and no ailment.
  int32_t hp, yasei, itami, st1;
};

TEST_F(WalkTest, PitfallAndPoisonSwamp) {
  // In the pit, 0 out of 5 dodges and a second draw of 0 out of 2 adds wildness. Any other first
  // value falls, and the damage is 10 plus the next draw: 10 + 2 = 12 takes 50 to 38. In the
  // swamp, 0 out of 2 dodges, while 1 poisons and a further 0 out of 5 adds pain.
  const TrapCase cases[] = {
      {"pit, dodged, wild",
       34,
       {{5, 0}, {2, 0}},
       {"落とし穴だ!!", "落とし穴だ!!\rとっさに避けたので安全だった。",
        "落とし穴だ!!\rとっさに避けたので安全だった。\r【野性】が1上がった!"},
       50,
       2,
       0,
       0},
      {"pit, dodged",
       35,
       {{5, 0}, {2, 1}},
       {"落とし穴だ!!", "落とし穴だ!!\rとっさに避けたので安全だった。"},
       50,
       1,
       0,
       0},
      {"pit, fallen", 36, {{5, 1}, {5, 2}}, {"落とし穴だ!!", "落とし穴だ!!\r12ダメージ受けてしまった!"}, 38, 1, 0, 0},
      {"swamp, dodged", 37, {{2, 0}}, {"毒の沼だ!!", "毒の沼だ!!\rとっさに避けたので安全だった。"}, 50, 1, 0, 0},
      {"swamp, poisoned, pain",
       38,
       {{2, 1}, {5, 0}},
       {"毒の沼だ!!", "毒の沼だ!!\r毒におかされた!", "毒の沼だ!!\r毒におかされた!\r【痛み】が1上がった!"},
       50,
       1,
       1,
       st1::kPoison},
      {"swamp, poisoned", 38, {{2, 1}, {5, 4}}, {"毒の沼だ!!", "毒の沼だ!!\r毒におかされた!"}, 50, 1, 0, st1::kPoison},
  };
  for (const TrapCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes some of these, so they are set again to keep damage and poison from
    // carrying over.
    s.my_hp = 50;
    s.yasei = 1;
    s.itami = 0;
    s.my_st1 = 0;
    clear_events();
    walk(c.roll, c.draws);
    Strings want{"トコトコ"};
    want.insert(want.end(), c.msgs.begin(), c.msgs.end());
    EXPECT_EQ(messages(), want);
    EXPECT_EQ(s.my_hp, c.hp);
    EXPECT_EQ(s.yasei, c.yasei);
    EXPECT_EQ(s.itami, c.itami);
    EXPECT_EQ(s.my_st1, c.st1);
    EXPECT_TRUE(f.main_com.visible);
    EXPECT_EQ(f.cg.canvas.pixel(100, 100), 0x20A020u);  // the map again
  }
}

TEST_F(WalkTest, DeathInAPitfallEndsBackOnTheRoad) {
  // Less than the smallest pitfall damage used here, so the fall of 10 + 1 = 11 is deadly.
  s.my_hp = 5;
  s.my_gold = 9;
  walk(36, {{5, 1}, {5, 1}, {10, 5}});  // 11 damage; the death's tenma draw
  const Strings m = messages();
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[2], "落とし穴だ!!\r11ダメージ受けてしまった!");
  EXPECT_EQ(m[3], "なんとソルベアは死んでしまった....");
  EXPECT_EQ(s.die_count, 1);
  // Half of the 9 yen is lost, and the division rounds what is left down to 4.
  EXPECT_EQ(s.my_gold, 4);
  // The maximum is 50, so the player wakes with 50 / 5 = 10.
  EXPECT_EQ(s.my_hp, 10);  // a fifth of the maximum
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_FALSE(f.e_state_box.visible);
}

TEST_F(WalkTest, AMissingPictureStopsTheEventButNeverStrandsThePlayer) {
  std::filesystem::remove(tmp.path() / "cg" / "otoshi.bmp");
  script_walk(34);
  // The click still counts as handled: the failure is reported as an error event and does not
  // escape to the caller.
  EXPECT_TRUE(click("walk_b"));
  EXPECT_EQ(errors(), Strings{"ファイル " + (tmp.path() / "cg" / "otoshi.bmp").string() + " は開けません"});
  EXPECT_EQ(messages(), Strings{"トコトコ"});
  // No draws for the pitfall were queued, and none are left over, so the event stopped before its
  // dodge roll.
  EXPECT_EQ(rng.left(), 0u);
  EXPECT_TRUE(f.main_com.visible);

  // This picture is needed only when the chest is opened, so the walk that finds it still works
  // and the error comes from check_b.
  std::filesystem::remove(tmp.path() / "cg" / "takara1.bmp");
  host.events.clear();
  walk(26);
  // The walk's events are dropped so that the single error counted below can only come from
  // opening the chest.
  host.events.clear();
  EXPECT_TRUE(click("check_b"));
  EXPECT_EQ(errors().size(), 1u);
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_EQ(u8(f.walk_b.caption), "無視する");  // the next walk gets back to roaming
}

TEST_F(WalkTest, BlessedRainHealsAThirdPastTheMaximumUntilTheRefresh) {
  s.my_hp = 40;
  walk(40);
  // A third of the maximum is 50 / 3 = 16, and 40 + 16 = 56 is not cut off at once.
  EXPECT_EQ(s.my_hp, 56);
  EXPECT_EQ(messages(), (Strings{"トコトコ", "めぐみの雨だ....!", "めぐみの雨だ....!\rHPが回復してゆく!!"}));
  EXPECT_TRUE(f.main_com.visible);
  // The refresh is what brings HP back to the maximum of 50.
  refresh_status(g);
  EXPECT_EQ(s.my_hp, 50);
}

TEST_F(WalkTest, GoldenKingGivesUpToAHundredYenALevel) {
  s.my_lv = 3;
  s.my_gold = 10;
  // Level 3 makes the bound 300, so 299 is the largest gift, and 10 + 299 = 309.
  walk(43, {{300, 299}});
  EXPECT_EQ(s.my_gold, 309);
  EXPECT_EQ(messages(), (Strings{"トコトコ", "何かがいる!!", "何かがいる!!\r黄金王ヴォマクトが現れた!!",
                                 "何かがいる!!\r黄金王ヴォマクトが現れた!!\r299円くれた"}));
  EXPECT_EQ(host.frames, 4 + 11);
  EXPECT_TRUE(f.main_com.visible);
}

// --- visitors, the trader, road finds ---

TEST_F(WalkTest, VisitorWithAQuestion) {
  struct Case {
    Draws draws;
    std::string caption;
    // The one panel of the three that must be visible afterwards.
    Panel* panel;
    // 0 when no yes-or-no offer is open, 1 for the demon king's and 2 for Dilemma's.
    int32_t offer;
  } cases[] = {
      {{{3, 0}}, "極北人が現れた。\r赤の玉、青の玉、選んで！", &f.north_com, 0},
      {{{3, 1}, {3, 1}}, "魔王が現れた。\r我に忠誠を誓うか？ならば混沌を授けよう。", &f.yes_com, 1},
      {{{3, 2}, {3, 0}, {3, 2}}, "ジレンマが現れた。\r我が天界に忠誠を誓え！ならば安寧をやる。", &f.yes_com, 2},
      {{{3, 1}, {3, 2}, {3, 1}}, "と思ったが気のせいだった....", &f.main_com, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // The offer and the panels left by the previous case are cleared, as a visitor who stays would
    // otherwise hide a wrong result in the next one.
    s.offer_kind = 0;
    f.north_com.visible = f.yes_com.visible = false;
    f.main_com.visible = true;
    walk(64, c.draws);
    EXPECT_EQ(caption(), c.caption);
    EXPECT_EQ(s.offer_kind, c.offer);
    for (Panel* p : {&f.north_com, &f.yes_com, &f.main_com}) EXPECT_EQ(p->visible, p == c.panel) << p->name;
  }
}

TEST_F(WalkTest, StreetTraderOpensTheSellList) {
  s.my_item[5] = 2;
  s.my_item[420] = 1;  // a weapon: not offered
  walk(65);
  EXPECT_EQ(messages(),
            (Strings{"トコトコ", "何かがいる!!", "マーラーが現れた。", "マーラーが現れた。\r何か売ってくれる？"}));
  EXPECT_EQ(host.frames, 4 + 11);
  EXPECT_TRUE(f.list_box.visible);
  EXPECT_FALSE(f.main_com.visible);
  EXPECT_EQ(u8(f.ok_b.caption), "売る");
  // Only the consumable is listed; the row is compared as Shift-JIS bytes, which is why the
  // expected name goes through sj.
  EXPECT_EQ(f.list.rows, Strings{sj("item5")});
}

// Finds are tried one after another: a 0 out of 5 takes the current one, any 1 moves on to the
// next. Three 1s and a 0 therefore reach the fourth find. After seven misses a last draw out of 6
// decides between a star and nothing at all.
TEST_F(WalkTest, RoadFindsChain) {
  const std::string note = "\nミナより";
  struct Case {
    Draws draws;
    Strings msgs;  // after "トコトコ"
    // Left empty when the caption is simply the last message; filled in when the final line is
    // shown without a pause.
    std::string caption;
    int32_t potions, stars;
  } cases[] = {
      {{{5, 0}}, {}, "ソルベアは遠い思い出に思いを馳せた。", 98, 99},
      {{{5, 1}, {5, 0}},
       {"落書きを発見した。", "落書きを発見した。\r「ここに回復薬を置いときます」" + note,
        "落書きを発見した。\r「ここに回復薬を置いときます」" + note + "\ritem4を見つけた"},
       "",
       99,
       99},
      {{{5, 1}, {5, 1}, {5, 0}},
       {"落書きを発見した。", "落書きを発見した。\r「えへへ、落書きしちゃった。」" + note},
       "",
       98,
       99},
      {{{5, 1}, {5, 1}, {5, 1}, {5, 0}},
       {"落書きを発見した。", "落書きを発見した。\r「虚無と不安と絶望、それらを克服・超越せよ」" + note},
       "",
       98,
       99},
      {{{5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 0}}, {"星が落ちていたので拾った!!"}, "", 98, 99},
      {{{5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 0}},
       {"落書きを発見した。", "落書きを発見した。\r「へのへのもへじ」" + note},
       "",
       98,
       99},
      {{{5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 0}},
       {"落書きを発見した。", "落書きを発見した。\r「ソルベアって女のコ、どう思う？」" + note},
       "",
       98,
       99},
      {{{5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {6, 0}},
       {"落書きを発見した。", "落書きを発見した。\r「星を見つけたよ、置いとくね」" + note,
        "落書きを発見した。\r「星を見つけたよ、置いとくね」" + note + "\ritem409を見つけた"},
       "",
       98,
       99},
      {{{5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {6, 1}}, {}, "なにもなかった....", 98, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draws.size());
    // One below the limit, so the potion find can raise it to 99 and the other cases must leave it
    // at 98.
    s.my_item[4] = 98;
    // Already at the limit of 99: both star finds still report a star, but the count does not
    // grow.
    s.my_item[409] = 99;
    clear_events();
    walk(66, c.draws);
    Strings want{"トコトコ"};
    want.insert(want.end(), c.msgs.begin(), c.msgs.end());
    EXPECT_EQ(messages(), want);
    EXPECT_EQ(caption(), c.caption.empty() ? want.back() : c.caption);
    EXPECT_EQ(s.my_item[4], c.potions);
    EXPECT_EQ(s.my_item[409], c.stars);
    EXPECT_TRUE(f.main_com.visible);
  }
}

}  // namespace
}  // namespace holon
