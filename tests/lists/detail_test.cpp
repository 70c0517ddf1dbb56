// The detail pane beside the list: which entry a chosen row stands for, and its description.
#include <gtest/gtest.h>

#include "dispatch/handlers.h"
#include "explore_fixture.h"
#include "lists/lists.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::sj;
using test::u8;
using Strings = std::vector<std::string>;

// Checks how a pressed list row becomes a selected entry and a description. choose() fills the
// list, sets the caption of the OK button, which tells the handler what kind of list it is, and
// runs the list's own press handler; the tests then read sel_no and the text of the pane. pane()
// joins the expected lines with carriage returns, so an empty string stands for an empty line and
// has to be counted. Depending on the mode a row is found by its position or by its name.
std::string pane(const Strings& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\r" : "") + lines[i];
  return out;
}

struct DetailTest : test::ExploreFixture {
  // Opens the list in `mode` with the given rows and chooses row r through the list's press.
  void choose(const char* mode, const Strings& rows, int r) {
    // The mode has to be set before the press, since the handler reads it to choose the
    // description.
    f.ok_b.caption = sj(mode);
    f.list.rows.clear();
    for (const auto& row : rows) f.list.rows.push_back(sj(row.c_str()));
    // Not checked against the rows, so that tests can pass -1 or a position past the end.
    f.list.selected = r;
    run_handler(g, find_click("listMouseDown"));
  }
  std::string text() const { return u8(f.list_l.caption); }
  // Fills the five parallel entries of one item. What count means depends on the kind: units owned
  // for most, current HP for a partner.
  void item(int i, const char* name, int32_t kind, int32_t value, int32_t count) {
    s.item_name[i] = sj(name);
    s.item_text[i] = sj("説明");
    s.item_kind[i] = kind;
    s.item_value[i] = value;
    s.my_item[i] = count;
  }
};

TEST_F(DetailTest, MagicAndSkillPanesShowLevelStarsAndCost) {
  struct Case {
    int32_t prof;
    const char* level;
    const char* stars;
  };
  // The level is the proficiency divided by 10, plus 1, and the stars are the remainder: 10 gives
  // level 2 with no star, 19 level 2 with nine, 99 level 10 with nine.
  for (Case c : {Case{1, "1", "★"}, Case{10, "2", ""}, Case{19, "2", "★★★★★★★★★"}, Case{99, "10", "★★★★★★★★★"}}) {
    SCOPED_TRACE(c.prof);
    s.my_magic[3] = c.prof;
    s.magic_name[3] = sj("ほのお");
    s.magic_text[3] = sj("燃える");
    s.magic_elem[3] = sj("太陽");
    s.magic_mp[3] = 4;
    // Magic rows are positional, so empty rows fill the places before index 3.
    choose("MAGIC USE", {"", "", "", "ほのお"}, 3);
    EXPECT_EQ(s.sel_no, 3);
    EXPECT_EQ(text(), pane({"○ほのお", "", std::string("LV > ") + c.level, std::string("exp:") + c.stars,
                            "---------------------", "燃える", "", "依存ｴﾚﾒﾝﾄ > ", "太陽", "", "必要Mp > 4"}));
  }

  s.my_extra[5] = 23;
  s.extra_name[5] = sj("ぬすむ");
  s.extra_ark[5] = 7;
  // The same rule for skills: 23 gives level 3 and three stars. The cost is named in Ark, not MP.
  choose("EXTRA USE", {"", "", "", "", "", "ぬすむ"}, 5);
  EXPECT_EQ(text(), pane({"○ぬすむ", "", "LV > 3", "exp:★★★", "---------------------", u8(s.extra_text[5]), "",
                          "依存ｴﾚﾒﾝﾄ > ", u8(s.extra_elem[5]), "", "必要Ark > 7"}));
}

TEST_F(DetailTest, AnEmptyRowOrNoRowChangesNothing) {
  // Values that no press below would produce, so any change to the selection or the text is
  // noticed.
  s.sel_no = 17;
  f.list_l.caption = sj("前の説明");
  // Row 1 exists but is empty, which stands for an entry the player does not have.
  choose("MAGIC USE", {"", "", "", "ほのお"}, 1);
  EXPECT_EQ(s.sel_no, 17);
  EXPECT_EQ(text(), "前の説明");
  choose("MAGIC USE", {"ほのお"}, -1);
  EXPECT_EQ(s.sel_no, 17);
  choose("MAGIC USE", {"ほのお"}, 4);  // past the last row
  EXPECT_EQ(s.sel_no, 17);
}

TEST_F(DetailTest, MapPaneStatesProgressAndFare) {
  struct Case {
    int32_t clear;
    const char* state;
  };
  // 98 is the last value that still demands battles, 99 alone allows the boss, and 100 means
  // cleared.
  for (Case c :
       {Case{1, "戦闘必要状態"}, Case{98, "戦闘必要状態"}, Case{99, "ボス戦可能状態"}, Case{100, "ThisMAPクリア"}}) {
    SCOPED_TRACE(c.clear);
    s.map_clear[3] = c.clear;
    // Stored from 0 and shown from 1, so 6 appears as level 7.
    s.map_lv[3] = 6;
    choose("MAP MOVE", {"a", "b", "c", "d"}, 3);
    EXPECT_EQ(text(), pane({"○" + u8(s.map_name[3]), "", "MAP LV > 7", "---------------------", u8(s.map_text[3]), "",
                            "map exp. > ", std::to_string(c.clear), c.state, "", "移動必要Ark > 16"}));
  }
}

TEST_F(DetailTest, ItemPanesByKind) {
  const std::string only_one_gear = "（この世に１つしかないアイテム。使用すると装備できます。無くなりません）";
  struct Case {
    int32_t kind, value;
    // Extra state for a single case, or null. It runs after the common values are set.
    std::function<void(GameState&)> setup;
    // The three parts that vary with the kind. An empty category or note still takes up its line
    // in the pane.
    std::string middle, category, note;
  };
  // Kind 97 is the last that is called a consumable and 98 has no category. For weapons and
  // mantles the middle part shows the item value, 12, and the count, 4, on two lines instead of
  // the number owned.
  const Case cases[] = {
      {3, 10, nullptr, "○持ち数 > 4", "【消費アイテム】", ""},
      {97, 10, nullptr, "○持ち数 > 4", "【消費アイテム】", ""},
      {98, 10, nullptr, "○持ち数 > 4", "", ""},
      {150, 0, nullptr, "○持ち数 > 4", "【EVENTアイテム】",
       "（この世に１つしかないアイテム。条件を満たす事で入手可能。使用しても無くなりません）"},
      {250, 0, nullptr, "○持ち数 > 4", "【レアアイテム】", ""},
      {350, 0, nullptr, "○持ち数 > 4", "【幻アイテム】", "（この世に１つしかないアイテム。使用しても無くなりません）"},
      {420, 12, nullptr, "○磨き > 12\r○熟練度 > 4", "【武器】", only_one_gear},
      {470, 12, nullptr, "○磨き > 12\r○熟練度 > 4", "【マント】", only_one_gear},
      {620, 3, nullptr, "○持ち数 > 4", "【土地】",
       "（選択し決定すると、【歩く】実行時に、時々出現するようになる。）\r\r"},
      {620, 3, [](GameState& st) { st.my_tochi = 60; }, "○持ち数 > 4", "【土地】",
       "（選択し決定すると、【歩く】実行時に、時々出現するようになる。）\r\r●組み込まれている"},
      {700, 0, nullptr, "○持ち数 > 4", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // No land is chosen at first, so the mark for a land in use appears only in the case that sets
    // it to 60.
    s.my_tochi = 0;
    item(60, "しなもの", c.kind, c.value, 4);
    if (c.setup) c.setup(s);
    // The chosen row is number 1 but the item is number 60, so the selection must come from the
    // name.
    choose("ITEM USE", {"item5", "しなもの"}, 1);
    EXPECT_EQ(s.sel_no, 60);
    EXPECT_EQ(text(), pane({"○しなもの", "", c.middle, "---------------------", "説明", "", c.category, c.note}));
    EXPECT_FALSE(f.nakama_cg.visible);
  }
}

TEST_F(DetailTest, RebirthStonesShowTheirJobInStars) {
  struct Case {
    int32_t exp;
    const char* shown;
  };
  // One star for every 10 points, rounded down: 25 gives two and 50 gives five. The range 40 to 49
  // shows MASTER instead of four stars.
  for (Case c : {Case{0, ""}, Case{25, "★★"}, Case{40, "MASTER"}, Case{49, "MASTER"}, Case{50, "★★★★★"}}) {
    SCOPED_TRACE(c.exp);
    // The item value, 12, is the job whose experience is shown, not the item index 312.
    item(312, "転生石", 299, 12, 1);
    s.my_job_exp[12] = c.exp;
    choose("ITEM USE", {"転生石"}, 0);
    EXPECT_EQ(text(), pane({"○転生石", "", "○持ち数 > 1", "---------------------", "説明", "", "",
                            std::string("◎JOB Lv : ") + c.shown}));
  }
}

TEST_F(DetailTest, PartnerPaneShowsHpAndPortrait) {
  // The value 40 is the maximum HP and the count 33 the current HP, shown as 33/40.
  item(385, "仲間A", 505, 40, 33);
  choose("ITEM USE", {"仲間A"}, 0);
  EXPECT_EQ(text(), pane({"○仲間A", "", "HP > 33/40", "---------------------", "説明", "", "【仲間】",
                          "（パートナーとして選択すれば戦闘中助けてくれるよ）"}));
  EXPECT_TRUE(f.nakama_cg.visible);
  // Looks into the canvas, since being visible alone would not prove that the picture was loaded.
  EXPECT_EQ(f.nakama_cg.canvas.pixel(5, 5), 0x30C0C0u);

  // A missing portrait: the text is written, then the error stops the pane.
  clear_events();
  item(386, "仲間B", 505, 40, 33);
  f.nakama_cg.visible = false;  // as a refill of the list leaves it
  std::filesystem::remove(tmp.path() / "cg" / "nakama386.bmp");
  choose("ITEM USE", {"仲間B"}, 0);
  // Ten bytes of UTF-8: three each for the circle and the two characters, and one for the letter
  // B.
  EXPECT_EQ(u8(f.list_l.caption).substr(0, 10), "○仲間B");
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("nakama386.bmp"), std::string::npos);
  EXPECT_FALSE(f.nakama_cg.visible);
}

TEST_F(DetailTest, ItemRowsMapToItemsByName) {
  // Two items of one name: the higher index wins, in the item list and at the merchant.
  item(20, "やくそう", 3, 10, 2);
  item(70, "やくそう", 3, 15, 1);
  choose("ITEM USE", {"item5", "やくそう"}, 1);
  EXPECT_EQ(s.sel_no, 70);
  choose("売る", {"やくそう"}, 0);
  EXPECT_EQ(s.sel_no, 70);
  // The price is half the value, rounded down: 15 / 2 = 7. The lower item of that name would give
  // 5, so the price also shows which one was taken.
  EXPECT_EQ(text(), pane({"○やくそう", "", "○持ち数 > 1", "---------------------", "説明", "", "---------------------",
                          "", "○売値 > 7円"}));
  // A name no item has: the row position stays.
  choose("ITEM USE", {"x", "y", "だれでもない"}, 2);
  // With no item to find, the selection is the row number, 2.
  EXPECT_EQ(s.sel_no, 2);
}

TEST_F(DetailTest, LandRowsMapOnlyAmongItems400To499) {
  // Shares the name and is of a land kind, but index 60 lies outside the range searched for lands.
  item(60, "はらっぱ", 620, 3, 0);
  // The item value, 5, appears in the pane as the price in stars.
  item(410, "はらっぱ", 610, 5, 0);
  choose("土地を買う", {"はらっぱ"}, 0);
  EXPECT_EQ(s.sel_no, 410);
  EXPECT_EQ(text(), pane({"○はらっぱ", "", "---------------------", "説明", "", "○星5コで買える"}));
  // No item of that name among 400..499: item 0 is described.
  choose("土地を買う", {"はらっぱ", "item60だけ"}, 1);
  // Different from the item list, where an unknown name leaves the row number: here it would have
  // been 1.
  EXPECT_EQ(s.sel_no, 0);
}

TEST_F(DetailTest, TownPanes) {
  s.my_lv = 7;
  s.yado_text[2] = sj("広い部屋");
  // Lodgings are positional: row 2 shows the text of entry 2.
  choose("泊まる", {"r0", "r1", "スイート"}, 2);
  EXPECT_EQ(text(), pane({"○スイート", "---------------------", "広い部屋", "", "○値段 > 28円"}));

  s.book_text[1] = sj("本の話");
  s.book_need[1] = sj("夢 1");
  choose("読む", {"b0", "青い本"}, 1);
  EXPECT_EQ(text(), pane({"○青い本", "---------------------", "本の話", "", "必要能力 > ", "夢 1"}));

  // Shop record 1 points to item 5. The pane takes the price of 30 from the record, but the text
  // and the number owned from the item.
  s.dougu_item[1] = 5;
  s.dougu_price[1] = 30;
  s.my_item[5] = 2;
  s.item_text[5] = sj("きく");
  choose("買う", {"d0", "item5"}, 1);
  EXPECT_EQ(s.sel_no, 1);  // positional: the shop record, not the item
  EXPECT_EQ(text(), pane({"○item5", "30円", "", "---------------------", "きく", "", "○持ち数 > 2コ"}));
}

}  // namespace
}  // namespace holon
