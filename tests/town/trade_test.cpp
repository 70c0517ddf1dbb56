// Money and stars: the shop's goods, the merchant who buys consumables, the land shop.
#include <gtest/gtest.h>

#include "core/core.h"
#include "lists/lists.h"
#include "text/sjis.h"
#include "town/town.h"
#include "town_fixture.h"

namespace holon {
namespace {

using Strings = std::vector<std::string>;
using test::sj;

struct TradeTest : test::TownTest {};

// --- the shop: record r offers item r + 1 for 10 (r + 1) yen ---

TEST_F(TradeTest, TheShopSellsOneAtEachOK) {
  s.my_lv = 1;  // records 0..5
  enter("BitBtn9");
  EXPECT_EQ(rows(), (Strings{"item1", "item2", "item3", "item4", "item5", "item6"}));
  choose(0);
  EXPECT_EQ(pane(), "○item1\r10円\r\r---------------------\r\r\r○持ち数 > 0コ");
  ok();
  EXPECT_EQ(caption(), "item1を買った!!");
  EXPECT_EQ(s.my_gold, 9990);
  EXPECT_EQ(s.my_item[1], 1);
  EXPECT_EQ(pane(), "○item1\r10円\r\r---------------------\r\r\r○持ち数 > 1コ");  // refreshed
  ok();
  EXPECT_EQ(s.my_gold, 9980);
  EXPECT_EQ(s.my_item[1], 2);
  EXPECT_EQ(pane(), "○item1\r10円\r\r---------------------\r\r\r○持ち数 > 2コ");
  EXPECT_TRUE(f.list_box.visible);
  EXPECT_EQ(rows().size(), 6u);
  EXPECT_EQ(said(), Strings{});
}

TEST_F(TradeTest, ShopPricesAndTheCountOf99) {
  const struct {
    const char* what;
    int row;
    int32_t gold, count, gold_after, count_after;
    const char* message;
  } cases[] = {
      {"one yen short", 2, 29, 0, 29, 0, "お金がたりないよ？"},
      {"exactly the price", 2, 30, 0, 0, 1, "item3を買った!!"},
      {"already 99: paid all the same", 1, 100, 99, 80, 99, "item2を買った!!"},
      {"98 becomes 99", 1, 100, 98, 80, 99, "item2を買った!!"},
  };
  s.my_lv = 1;
  enter("BitBtn9");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t item = c.row + 1;
    s.my_gold = c.gold;
    s.my_item[item] = c.count;
    choose(c.row);
    ok();
    EXPECT_EQ(caption(), c.message);
    EXPECT_EQ(s.my_gold, c.gold_after);
    EXPECT_EQ(s.my_item[item], c.count_after);
  }
}

// --- the merchant ---

struct SellTest : TradeTest {
  // The trader's list, as the road event leaves it.
  void meet_trader() {
    f.main_com.visible = false;
    f.ok_b.caption = sj("売る");
    f.list_box.visible = true;
    fill_list(g, 99);
    f.cg.canvas.fill(Rect{0, 0, 200, 200}, 0);
  }
};

TEST_F(SellTest, TheMerchantPaysHalfTheValueForOneItem) {
  const struct { int32_t value, count, yen; } cases[] = {{15, 3, 7}, {5, 1, 2}, {1, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    s.item_value[7] = c.value;
    s.my_item[7] = c.count;
    s.my_item[8] = 1;
    const int32_t gold = s.my_gold;
    meet_trader();
    EXPECT_EQ(rows(), (Strings{"item7", "item8"}));
    choose(0);
    EXPECT_EQ(s.sel_no, 7);
    EXPECT_EQ(pane(), "○item7\r\r○持ち数 > " + std::to_string(c.count) +
                          "\r---------------------\r\r\r"
                          "---------------------\r\r○売値 > " +
                          std::to_string(c.yen) + "円");
    ok();
    EXPECT_EQ(caption(), "毎度あり～♪\r" + std::to_string(c.yen) + "円入手した");
    EXPECT_EQ(s.my_gold, gold + c.yen);
    EXPECT_EQ(s.my_item[7], c.count - 1);
    EXPECT_EQ(s.my_item[8], 1);
    // One sale a visit: the list closes and the road is back.
    EXPECT_FALSE(f.list_box.visible);
    EXPECT_TRUE(f.main_com.visible);
    EXPECT_EQ(f.cg.canvas.pixel(100, 100), test::kMapColour);
  }
  EXPECT_EQ(said(), Strings{});
}

// --- the land shop: lands 410..415 cost 3..8 stars ---

TEST_F(TradeTest, LandForStars) {
  s.my_lv = 15;  // the shop opens, five pieces offered
  s.my_item[409] = 3;
  refresh_status(g);
  enter("tochiya_b");
  EXPECT_EQ(caption(), "どれを買いますどすえ？\n\n持っている星の数>3コ");
  EXPECT_EQ(rows(), (Strings{"land410", "land411", "land412", "land413", "land414"}));

  choose(1);
  EXPECT_EQ(s.sel_no, 411);
  EXPECT_EQ(pane(), "○land411\r\r---------------------\r\r\r○星4コで買える");
  ok();
  EXPECT_EQ(caption(), "星がたりません？\n\n持っている星の数>3コ");
  EXPECT_EQ(s.my_item[409], 3);
  EXPECT_EQ(s.my_item[411], 0);
  EXPECT_EQ(rows().size(), 5u);
  EXPECT_EQ(f.list.selected, 1);

  choose(0);  // exactly three stars
  ok();
  EXPECT_EQ(caption(), "土地【land410】を買った!!\n\n持っている星の数>0コ");
  EXPECT_EQ(s.my_item[409], 0);
  EXPECT_EQ(s.my_item[410], 1);
  // The offer is made again: the land bought leaves it, the next one enters, nothing chosen.
  EXPECT_EQ(rows(), (Strings{"land411", "land412", "land413", "land414", "land415"}));
  EXPECT_EQ(pane(), "");
  EXPECT_EQ(f.list.selected, -1);
  EXPECT_TRUE(f.list_box.visible);
  ok();  // nothing chosen: nothing happens
  EXPECT_EQ(caption(), "土地【land410】を買った!!\n\n持っている星の数>0コ");
  EXPECT_EQ(said(), Strings{});
}

TEST_F(TradeTest, LandAlreadyHeld99TimesStaysAt99) {
  s.my_item[409] = 10;
  s.my_item[412] = 99;
  f.ok_b.caption = sj("土地を買う");
  buy_land(g, 412);
  EXPECT_EQ(s.my_item[409], 5);
  EXPECT_EQ(s.my_item[412], 99);
  EXPECT_EQ(caption(), "土地【land412】を買った!!\n\n持っている星の数>5コ");
}

}  // namespace
}  // namespace holon
