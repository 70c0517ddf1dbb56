// The inn: the price of a room, what each of the 21 rooms does, the partner's night in room 9,
// and the guests it turns away.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "core/core.h"
#include "state/codes.h"
#include "text/sjis.h"
#include "town/town.h"
#include "town_fixture.h"

namespace holon {
namespace {

using Strings = std::vector<std::string>;
using Draws = std::vector<ScriptedRng::Draw>;

// The values a night can change.
struct Vitals {
  // The defaulted comparison covers all eight values, so a test that expects one change also fails
  // on any other.
  int32_t gold, hp, mp, ark, st1, st2, tenma, partner_hp;
  bool operator==(const Vitals&) const = default;
};

// Lets a failed comparison print the values by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& o, const Vitals& v) {
  return o << "{gold " << v.gold << ", hp " << v.hp << ", mp " << v.mp << ", ark " << v.ark << ", st1 " << v.st1
           << ", st2 " << v.st2 << ", tenma " << v.tenma << ", partner hp " << v.partner_hp << "}";
}

constexpr int32_t kPartner = 381;  // "item381", 30 HP at most

struct InnTest : test::TownTest {
  // Level 1, 50 HP at most: a guest at 20 HP, 1 MP of 10, 5 Ark, turned to stone, defence doubled.
  void SetUp() override {
    // The base set-up goes first, so that the guest's values below are the ones that stand. The
    // money is left as the base gives it.
    TownTest::SetUp();
    s.my_lv = 1;
    s.my_maxhp = 50, s.my_hp = 20;
    s.my_maxmp = 10, s.my_mp = 1;
    s.my_ark = 5;
    s.my_st1 = st1::kStone, s.my_st2 = 4;
    s.tenma = 50;
    s.my_item[kPartner] = 10;
  }
  Vitals vitals() const {
    return {s.my_gold, s.my_hp, s.my_mp, s.my_ark, s.my_st1, s.my_st2, s.tenma, s.my_item[kPartner]};
  }
  // Queues the scripted draws and then calls the inn directly, without its list. {3, 1} scripts a
  // draw among 3 that yields 1; the order must be the one in which the room draws.
  void stay(int32_t room, const Draws& d) {
    for (const auto& x : d) rng.push(x.n, x.value);
    stay_inn(g, room);
  }
};

// What vitals() gives right after SetUp, in the order of the fields; a change to SetUp must be
// repeated here.
const Vitals kBefore{10000, 20, 1, 5, 3, 4, 50, 10};

// One night: the draws fed in, the change expected on top of kBefore, and what the player sees.
struct RoomCase {
  const char* what;
  int32_t room;
  Draws draws;
  std::function<void(Vitals&)> change;  // besides the price
  const char* message;  // the message line afterwards
  // An entry that starts with '+' adds its text to the line already shown: in room 10 the entries
  // joined by CR make up the final message.
  Strings said;  // the message pauses
  // Whether the night showed at least one frame; in the table this goes with the rooms that leave
  // a new ailment.
  bool flashed = false;
};

void PrintTo(const RoomCase& c, std::ostream* o) { *o << "room " << c.room << ": " << c.what; }

// Five times the square of the room, plus the level, plus 1: room 10 costs 502 yen at level 1 and
// 551 at level 50.
int32_t price(int32_t room, int32_t lv = 1) { return room * room * 5 + lv + 1; }

// Shares of the HP are taken from the maximum of 50 and rounded down: 50 / 6 = 8 takes 20 to 28,
// 50 / 4 = 12 to 32 and 50 / 3 = 16 to 36. The Ark of room 4 is the draw plus 1, that of rooms 7
// and 8 the draw plus 2. Room 5 gives its 1 Ark only on a draw of 1.
std::vector<RoomCase> room_cases() {
  // In rooms 5, 6 and 7 the last draw decides the mishap, which strikes on 1 and replaces the
  // stone status. Room 10 adds 1000 HP without regard to the maximum, then rolls three times; a 0
  // moves tenma by 2, 3 and 1 in turn, so three hits take it from 50 to 56.
  std::vector<RoomCase> c = {
      {"0: a sixth of the HP", 0, {}, [](Vitals& v) { v.hp = 28; }, "ソルベア「すやすや・・・」\rHPが8回復した", {}},
      {"1: a quarter of the HP", 1, {}, [](Vitals& v) { v.hp = 32; }, "ソルベア「すやすや・・・」\rHPが12回復した", {}},
      {"2: first status cured",
       2,
       {},
       [](Vitals& v) { v.st1 = 0; },
       "ソルベア「むきゅっ」\r第１ステータスが解除された!!",
       {}},
      {"3: second status cured",
       3,
       {},
       [](Vitals& v) { v.st2 = 0; },
       "ソルベア「むきゅっむきゅっ」\r第２ステータスが解除された!!",
       {}},
      {"4: 1 Ark", 4, {{2, 0}}, [](Vitals& v) { v.ark = 6; }, "ソルベア「すやすや・・・」\rArkが1回復した", {}},
      {"4: 2 Ark", 4, {{2, 1}}, [](Vitals& v) { v.ark = 7; }, "ソルベア「すやすや・・・」\rArkが2回復した", {}},
      {"5: a third of the HP",
       5,
       {{3, 0}, {10, 0}},
       [](Vitals& v) { v.hp = 36; },
       "ソルベア「すやすや・・・」\rHPが16回復した",
       {}},
      {"5: no Ark on 2",
       5,
       {{3, 2}, {10, 9}},
       [](Vitals& v) { v.hp = 36; },
       "ソルベア「すやすや・・・」\rHPが16回復した",
       {}},
      {"5: and 1 Ark",
       5,
       {{3, 1}, {10, 0}},
       [](Vitals& v) { v.hp = 36, v.ark = 6; },
       "ソルベア「すやすや・・・」\rHPが16回復した\rArkが1回復した",
       {}},
      {"5: the snake bites after the rest",
       5,
       {{3, 1}, {10, 1}},
       [](Vitals& v) { v.hp = 36, v.ark = 6, v.st1 = st1::kPoison; },
       "ソルベア「すやすや・・・」\rHPが16回復した\rArkが1回復した\r毒ヘビにかまれた!!",
       {"ソルベア「すやすや・・・」\rHPが16回復した\rArkが1回復した\r毒ヘビにかまれた!!"},
       true},
      {"6: full HP", 6, {{20, 0}}, [](Vitals& v) { v.hp = 50; }, "ソルベア「すやすや・・・」\rHPが完全回復した", {}},
      {"6: and still asleep",
       6,
       {{20, 1}},
       [](Vitals& v) { v.hp = 50, v.st1 = st1::kSleep; },
       "ソルベア「すやすや・・・」\rHPが完全回復した\r起きても目がさめていなかった...",
       {"ソルベア「すやすや・・・」\rHPが完全回復した\r起きても目がさめていなかった..."},
       true},
      {"7: the bath, 2 Ark", 7, {{3, 0}, {10, 0}}, [](Vitals& v) { v.ark = 7; }, "ほかほか\rArkが2回復した", {}},
      {"7: the bath, 4 Ark and too hot",
       7,
       {{3, 2}, {10, 1}},
       [](Vitals& v) { v.ark = 9, v.st1 = st1::kInfection; },
       "ほかほか\rArkが4回復した\r湯アタリした。",
       {"ほかほか\rArkが4回復した\r湯アタリした。"},
       true},
      {"8: full HP and 3 Ark",
       8,
       {{3, 1}},
       [](Vitals& v) { v.hp = 50, v.ark = 8; },
       "HPが完全回復した\rソルベア「すやすや・・・」\rArkが3回復した",
       {}},
      {"9: alone, full HP", 9, {}, [](Vitals& v) { v.hp = 50; }, "HPが完全回復した", {}},
      {"10: no luck", 10, {{3, 1}, {3, 2}, {3, 1}}, [](Vitals& v) { v.hp = 1020, v.mp = 3; }, "・・・・", {"・・・・"}},
      {"10: all three rolls",
       10,
       {{3, 0}, {3, 0}, {3, 0}},
       [](Vitals& v) { v.hp = 1020, v.mp = 3, v.tenma = 56; },
       "・・・・\r【天魔計】が天界へ2移動した\r【天魔計】が天界へ3移動した\r【天魔計】が天界へ1移動した",
       {"・・・・", "+【天魔計】が天界へ2移動した", "+【天魔計】が天界へ3移動した", "+【天魔計】が天界へ1移動した"}},
      {"10: the second roll only",
       10,
       {{3, 2}, {3, 0}, {3, 1}},
       [](Vitals& v) { v.hp = 1020, v.mp = 3, v.tenma = 53; },
       "・・・・\r【天魔計】が天界へ3移動した",
       {"・・・・", "+【天魔計】が天界へ3移動した"}},
  };
  // These rooms take their price and do nothing else: no change function, no draw and an empty
  // message line.
  for (int32_t r = 11; r <= 20; ++r) c.push_back({"11..20: only the night", r, {}, nullptr, "", {}});
  return c;
}

struct RoomTest : InnTest, ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomTest, WhatARoomDoes) {
  const RoomCase& c = GetParam();
  SCOPED_TRACE(std::string(c.what) + ", room " + std::to_string(c.room));
  stay(c.room, c.draws);
  Vitals want = kBefore;
  want.gold -= price(c.room);
  // Calling an empty std::function would throw, and rooms 11 to 20 have none.
  if (c.change) c.change(want);
  EXPECT_EQ(vitals(), want);
  EXPECT_EQ(caption(), c.message);
  EXPECT_EQ(said(), c.said);
  EXPECT_EQ(host.frames > 0, c.flashed);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomTest, ::testing::ValuesIn(room_cases()));

// --- room 9 with a partner ---

struct PartnerCase {
  Draws draws;
  int32_t hp_before, hp_after;
  const char* line;
};

// Each night takes four draws, and the line spoken follows the last of them that gave 0: {1, 3, 0,
// 2} picks the third draw's line, {0, 0, 1, 1} the second's, and no 0 at all the default one. The
// partner gains 30 / 4 = 7 HP, cut off at 30.
TEST_F(InnTest, APartnerSharesRoom9) {
  const PartnerCase cases[] = {
      {{{4, 1}, {4, 1}, {4, 1}, {4, 1}}, 10, 17, "item381「す、好きです...」"},
      {{{4, 0}, {4, 1}, {4, 2}, {4, 3}}, 10, 17, "item381「え、は、入るの？えっ・・・」"},
      {{{4, 0}, {4, 0}, {4, 1}, {4, 1}}, 10, 17, "item381「・・・・（ぽっ）」"},
      {{{4, 1}, {4, 3}, {4, 0}, {4, 2}}, 10, 17, "item381「ばーか、仕方ない入ってやるか（ぽっ）」"},
      {{{4, 0}, {4, 0}, {4, 0}, {4, 0}}, 10, 17, "item381「ｚｚＺＺＺＺ」"},
      {{{4, 1}, {4, 1}, {4, 1}, {4, 1}}, 28, 30, "item381「す、好きです...」"},  // up to its maximum
      {{{4, 1}, {4, 1}, {4, 1}, {4, 1}}, 30, 30, "item381「す、好きです...」"},  // full: paid for nothing
  };
  s.my_nakama = kPartner;
  // Runs on through the cases, since only the partner's HP is reset: each night takes another 407
  // yen.
  int32_t gold = s.my_gold;
  for (const PartnerCase& c : cases) {
    SCOPED_TRACE(c.line);
    s.my_item[kPartner] = c.hp_before;
    stay(9, c.draws);
    gold -= price(9);
    EXPECT_EQ(caption(), std::string(c.line) + "\ritem381のHPがやや回復した。");
    EXPECT_EQ(s.my_item[kPartner], c.hp_after);
    EXPECT_EQ(s.my_gold, gold);
    EXPECT_EQ(s.my_hp, 20);  // the heroine gets nothing
  }
  EXPECT_EQ(said(), Strings{});
}

// --- price and refusals ---

TEST_F(InnTest, ARoomCostsItsPriceAndNoYenLess) {
  const struct { int32_t lv, room, price; } cases[] = {{1, 0, 2}, {1, 1, 7}, {50, 10, 551}, {1, 20, 2002}};
  for (const auto& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.room) + " at level " + std::to_string(c.lv));
    s.my_lv = c.lv;
    s.my_gold = c.price - 1;
    const Vitals before = vitals();
    stay(c.room, {});  // a refusal draws nothing
    EXPECT_EQ(caption(), "お金が足りません...");
    EXPECT_EQ(vitals(), before);
    s.my_gold = c.price;
    // Room 10 rolls three times even when nothing comes of it, so its draws must be scripted; the
    // other rooms here draw nothing.
    stay(c.room, c.room == 10 ? Draws{{3, 1}, {3, 1}, {3, 1}} : Draws{});
    EXPECT_EQ(s.my_gold, 0);
    // Undoes the healing, so that the next case starts from the same guest.
    s.my_hp = 20, s.my_mp = 1;
  }
}

TEST_F(InnTest, TheMoonPersonCannotSleepAndPaysNothing) {
  s.my_job = job::kMoonFolk;
  for (int32_t room : {0, 5, 9, 20}) {
    SCOPED_TRACE(room);
    stay(room, {});
    EXPECT_EQ(caption(), "月人は眠れない・・・");
    EXPECT_EQ(vitals(), kBefore);
  }
  s.my_gold = 0;  // refused before the price is looked at
  stay(0, {});
  EXPECT_EQ(caption(), "月人は眠れない・・・");
}

// The inn itself does not hold values to their limits: 99 + 2 + 3 + 1 leaves tenma at 105 and the
// HP at 1020. The timer's refresh cuts them to 100 and to the maximum of 50, while 3 MP is below
// its maximum and stays.
TEST_F(InnTest, TheStatusRefreshBringsRoom10BackIntoRange) {
  s.tenma = 99;
  stay(10, {{3, 0}, {3, 0}, {3, 0}});
  EXPECT_EQ(s.my_hp, 1020);
  EXPECT_EQ(s.tenma, 105);
  Timer1Timer(g);
  EXPECT_EQ(s.my_hp, 50);
  EXPECT_EQ(s.my_mp, 3);
  EXPECT_EQ(s.tenma, 100);
}

// --- through the building ---

TEST_F(InnTest, ARoomChosenInTheInnAndPaidWithOK) {
  // Goes through the list as a player does, where the cases above call stay_inn directly. Two
  // nights in room 1 cost 7 yen and heal 12 HP each, so the second OK also shows that the chosen
  // row is kept.
  enter("BitBtn10");
  EXPECT_EQ(rows(), (Strings{"room0", "room1"}));
  ok();  // no row chosen yet: nothing
  EXPECT_EQ(caption(), "どの部屋に泊まろう？");
  choose(1);
  EXPECT_EQ(pane(), "○room1\r---------------------\rabout room1\r\r○値段 > 7円");
  ok();
  EXPECT_EQ(caption(), "ソルベア「すやすや・・・」\rHPが12回復した");
  EXPECT_EQ(s.my_gold, 9993);
  EXPECT_EQ(s.my_hp, 32);
  // The list stays open for another night.
  EXPECT_TRUE(f.list_box.visible);
  EXPECT_TRUE(f.system_com.visible);
  EXPECT_EQ(rows(), (Strings{"room0", "room1"}));
  ok();
  EXPECT_EQ(s.my_gold, 9986);
  EXPECT_EQ(s.my_hp, 44);
  EXPECT_EQ(said(), Strings{});
}

}  // namespace
}  // namespace holon
