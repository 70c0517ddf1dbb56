// Using an item through the list's OK: in battle and outside, the used-up rule, the list
// refilled when a category runs out, the detail pane and the victory check afterwards.
#include <filesystem>

#include "items/items.h"
#include "items_fixture.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::sj;
using test::Strings;
using test::u8;

struct UseItemTest : test::ItemTest {
  void SetUp() override {
    ItemTest::SetUp();
    item(10, "薬草", 0, 30, 2);
    item(11, "毒消し", 1, 5, 1);
  }
  Strings rows() const {
    Strings out;
    for (const auto& r : f.list.rows) out.push_back(u8(r));
    return out;
  }
};

TEST_F(UseItemTest, OutsideBattleThePanelStaysOpenUntilTheLastUnit) {
  open_items();
  ASSERT_EQ(rows(), (Strings{"薬草", "毒消し"}));
  choose("薬草");
  reset();
  press_ok();
  // "【薬草】を使った。" is replaced at once: outside battle no message pauses.
  EXPECT_EQ(seen(), Strings{"fx5"});
  EXPECT_EQ(u8(f.moji_l.caption), "HPが30回復した!");
  EXPECT_EQ(s.my_hp, 130);
  EXPECT_EQ(s.my_item[10], 1);
  EXPECT_TRUE(f.list_box.visible);
  EXPECT_TRUE(f.item_com.visible);
  EXPECT_FALSE(f.main_com.visible);
  // The row stays chosen and its pane shows the new count.
  EXPECT_EQ(f.list.selected, 0);
  EXPECT_NE(u8(f.list_l.caption).find("○持ち数 > 1"), std::string::npos);

  // The last unit: the category is listed again without it, nothing is chosen.
  press_ok();
  EXPECT_EQ(s.my_item[10], 0);
  EXPECT_EQ(rows(), Strings{"毒消し"});
  EXPECT_EQ(f.list.selected, -1);
  EXPECT_EQ(f.list_l.caption, "");
  EXPECT_EQ(u8(f.sel_item_l.caption), "消費ITEM");

  // OK without a chosen row does nothing.
  reset();
  press_ok();
  EXPECT_TRUE(seen().empty());
  EXPECT_EQ(s.my_hp, 160);
}

TEST_F(UseItemTest, InBattleThePanelsCloseAndTheEnemyActs) {
  enemy();
  open_items();
  choose("毒消し");
  reset();
  stumble();
  press_ok();
  EXPECT_EQ(seen(),
            (Strings{"【毒消し】を使った。", "fx12", "MPが5回復した!", "スライムの攻撃", "+スライムはつまづいた。"}));
  EXPECT_EQ(s.my_mp, 15);
  EXPECT_FALSE(f.item_com.visible);
  EXPECT_FALSE(f.list_box.visible);
  EXPECT_TRUE(f.battle_com.visible);  // the player's next turn
  // The last unit was used: the (hidden) list no longer offers it.
  EXPECT_EQ(s.my_item[11], 0);
  EXPECT_EQ(rows(), Strings{"薬草"});
}

TEST_F(UseItemTest, AnItemThatKillsThePlayerEndsInDeath) {
  item(12, "毒薬", 2, 500, 1);
  open_items();
  choose("毒薬");
  reset();
  draws({{10, 3}});  // the heaven/demon meter stays
  press_ok();
  EXPECT_EQ(seen(), (Strings{"fx3", "なんとソルベアは死んでしまった....", "お金が半分になってしまった....",
                             "+Arkが半分になってしまった...."}));
  EXPECT_EQ(s.die_count, 1);
  EXPECT_TRUE(f.main_com.visible);
}

TEST_F(UseItemTest, AMissingPartnerPortraitIsReportedAndTheBattleGoesOn) {
  const auto portrait = tmp.path() / "cg" / "nakama390.bmp";
  const std::string cannot_open = "ファイル " + portrait.string() + " は開けません";
  std::filesystem::remove(portrait);
  item(390, "ミケ", 500, 40, 30);
  item(391, "タマ", 500, 40, 30);
  enemy();
  open_items("nakama_b");
  // Another partner's portrait first: it must not stay beside the text of the one without.
  choose("タマ");
  EXPECT_TRUE(f.nakama_cg.visible);
  choose("ミケ");
  EXPECT_EQ(errors(), Strings{cannot_open});
  EXPECT_EQ(u8(f.list_l.caption).rfind("○ミケ\r\rHP > 30/40", 0), 0u);
  EXPECT_FALSE(f.nakama_cg.visible);

  // OK: the box again, then the partner is chosen, the enemy acts and the next turn comes.
  reset();
  stumble();
  draws({{s.nakama_rate + 1, 1}});  // the new partner does not act this turn
  press_ok();
  EXPECT_EQ(errors(), Strings{cannot_open});
  EXPECT_EQ(s.my_nakama, 390);
  EXPECT_EQ(seen(), (Strings{"【ミケ】を使った。", "仲間【ミケ】をパートナーに選んだ!", "スライムの攻撃",
                             "+スライムはつまづいた。"}));
  EXPECT_TRUE(f.battle_com.visible);
  EXPECT_TRUE(f.e_state_box.visible);
  reset();
}

TEST_F(UseItemTest, AnIndexOutsideTheTableDoesNothing) {
  for (int32_t i : {-1, 500, 1 << 30}) {
    use_item(g, i);
    EXPECT_TRUE(seen().empty());
  }
}

}  // namespace
}  // namespace holon
