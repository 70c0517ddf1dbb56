// The list panel: the rows of every list number, the openers and CANCEL.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "core/core.h"
#include "dispatch/handlers.h"
#include "explore_fixture.h"
#include "lists/list_modes.h"
#include "lists/lists.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

using test::crlf;
using test::sj;
using test::u8;
using Strings = std::vector<std::string>;

// Puts known town files and pictures into the temporary folder and names six lands, so that
// fill_list and the building openers read content whose every row a test can predict. The rows are
// made long enough for the highest level, and tests narrow them through my_lv.
struct ListTest : test::ExploreFixture {
  void SetUp() override {
    ExploreFixture::SetUp();
    Strings yado, book, dougu;
    for (int r = 0; r < 21; ++r) {
      // A room takes two lines of yado.dat and a book three lines of book.dat, so the 21 records
      // make 42 and 63 lines. The record number is in the name, which lets a test see which record
      // came back.
      yado.insert(yado.end(), {"room" + std::to_string(r), "about room"});
      book.insert(book.end(), {"book" + std::to_string(r), "about book", "needs"});
    }
    // Record r offers item r + 1 for 10 r yen; record 2 offers nothing.
    for (int r = 0; r < 51; ++r)
      dougu.insert(dougu.end(), {std::to_string(r == 2 ? 0 : r + 1), std::to_string(10 * r)});
    test::write_bytes(tmp.path() / "dat" / "yado.dat", crlf(yado));
    test::write_bytes(tmp.path() / "dat" / "book.dat", crlf(book));
    test::write_bytes(tmp.path() / "dat" / "dougu.dat", crlf(dougu));
    // Each picture is one flat colour, so reading a single pixel is enough to tell which one was
    // drawn last.
    const struct {
      const char* name;
      uint32_t rgb;
    } pictures[] = {
        {"store", 0x111111}, {"yado", 0x222222}, {"lib", 0x333333}, {"dougu", 0x444444}, {"tochi", 0x555555}};
    for (const auto& p : pictures) test::write_bmp(tmp.path() / "cg" / (std::string(p.name) + ".bmp"), p.rgb);
    // Lands: items 100..105.
    for (int i = 100; i <= 105; ++i) {
      s.item_name[i] = sj(("land" + std::to_string(i)).c_str());
      // The kinds run along with the item numbers: item 100 gets 600, item 103 gets 603.
      s.item_kind[i] = 600 + i - 100;
    }
  }
  // The rows as UTF-8, so that they compare directly with the literals in this source.
  Strings rows() const {
    Strings out;
    for (const auto& r : f.list.rows) out.push_back(u8(r));
    return out;
  }
  // Both ends are included: names("map", 0, 9) gives ten rows, map0 to map9. It is static because
  // kLists calls it before there is a fixture object.
  static Strings names(const char* stem, int from, int to) {
    Strings out;
    for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i));
    return out;
  }
};

// One call of fill_list: setup changes the fresh state first and may be null, and rows must then
// match in full, blank rows included.
struct ListCase {
  const char* what;
  int32_t number;
  std::function<void(GameState&)> setup;
  Strings rows;
  const char* category;  // the caption of sel_item_l afterwards, nullptr: not changed
};

// Works on its own copy and returns it, so calls nest: with(with(Strings(21), 0, "magic0"), 3,
// "magic3") is 21 blank rows but for rows 0 and 3. A place outside the list throws from at().
Strings with(Strings rows, int at, const std::string& text) {
  rows.at(static_cast<size_t>(at)) = text;
  return rows;
}

// Levels are picked around the points where a list grows. The inn shows two rooms at level 9,
// three at level 10, all 21 at level 190 and still 21 at level 1999. The land shop reaches land102
// at level 4 and land103 at level 5, leaving out land101 because it is owned. In the shop, record
// 2 keeps a blank row, so a row's place is still its record number. Skill 26 is owned in the
// second case yet gets no row, as the list ends at 25.
const ListCase kLists[] = {
    {"magic: 21 rows", 1, [](GameState& s) { s.my_magic[3] = 5; }, with(with(Strings(21), 0, "magic0"), 3, "magic3"),
     nullptr},
    {"skills: 26 rows", 2, [](GameState& s) { s.my_extra[25] = 1, s.my_extra[26] = 1; },
     with(with(Strings(26), 0, "skill0"), 25, "skill25"), nullptr},
    {"maps",
     50,
     [](GameState& s) { s.map_clear[0] = 100, s.map_clear[1] = 4, s.map_clear[9] = 1; },
     {"map0", "map1"},
     nullptr},
    {"maps: keys 241 and 371 give 9", 50,
     [](GameState& s) {
       // Maps 0 to 11 are all marked, so the rows that come back show the limit the keys set and
       // not the clear marks. With 241 and 371 the list must stop at map9.
       for (int m = 0; m <= 11; ++m) s.map_clear[m] = 1;
       s.my_item[241] = s.my_item[371] = 1;
     },
     ListTest::names("map", 0, 9), nullptr},
    {"maps: keys 241 and 264 give 10", 50,
     [](GameState& s) {
       // The same marks with key 264 in place of 371: the limit moves up by one, to map10.
       for (int m = 0; m <= 11; ++m) s.map_clear[m] = 1;
       s.my_item[241] = s.my_item[264] = 1;
     },
     ListTest::names("map", 0, 10), nullptr},
    {"maps: all three keys give 11", 50,
     [](GameState& s) {
       // Map 12 is marked too, one past the expected end, to show that even all three keys stop at
       // map11.
       for (int m = 0; m <= 12; ++m) s.map_clear[m] = 1;
       s.my_item[241] = s.my_item[264] = s.my_item[371] = 1;
     },
     ListTest::names("map", 0, 11), nullptr},
    {"maps: a gap keeps its place",
     50,
     [](GameState& s) { s.map_clear[0] = 1, s.map_clear[2] = 1; },
     {"map0", "", "map2"},
     nullptr},
    {"consumables by kind, then number",
     99,
     [](GameState& s) {
       // Sorting by number alone would give items 3, 5, 10. Kind comes first, so item 5, whose
       // kind is not set here, leads, then item 10 with kind 3 and item 3 with kind 7. Item 420 is
       // owned but belongs to the weapons list.
       s.my_item[5] = 2, s.my_item[3] = 1, s.item_kind[3] = 7, s.my_item[10] = 1, s.item_kind[10] = 3;
       s.my_item[12] = 1, s.item_kind[12] = 97;  // music is not a consumable here
       s.my_item[420] = 1;
     },
     {"item5", "item10", "item3"},
     "消費ITEM"},
    {"rare",
     98,
     [](GameState& s) {
       // Item 299 is owned as well and must stay out of the rare list, since list 93 shows it. The
       // next case, list 97, expects a row even for a count of -1.
       s.item_name[150] = "rare150", s.my_item[150] = 1;
       s.item_name[299] = "stone", s.my_item[299] = 1;
     },
     {"rare150"},
     "REA ITEM"},
    {"rare (97)", 97, [](GameState& s) { s.item_name[150] = "rare150", s.my_item[150] = -1; }, {"rare150"}, "REA ITEM"},
    {"weapons and mantles",
     96,
     [](GameState& s) { s.my_item[420] = 3, s.my_item[460] = 1; },
     {"item420", "item460"},
     "武器・防具"},
    {"partners", 95, [](GameState& s) { s.my_item[381] = 30; }, {"item381"}, "仲間"},
    {"music", 94, [](GameState& s) { s.item_kind[12] = 97, s.my_item[12] = 1; }, {"item12"}, "MD"},
    {"rebirth stones", 93, [](GameState& s) { s.item_name[299] = "stone", s.my_item[299] = 2; }, {"stone"}, "転生石"},
    {"lands", 92, [](GameState& s) { s.my_item[103] = 1; }, {"land103"}, "土地"},
    {"inn, level 9", 200, [](GameState& s) { s.my_lv = 9; }, {"room0", "room1"}, nullptr},
    {"inn, level 10", 200, [](GameState& s) { s.my_lv = 10; }, {"room0", "room1", "room2"}, nullptr},
    {"inn, level 190", 200, [](GameState& s) { s.my_lv = 190; }, ListTest::names("room", 0, 20), nullptr},
    {"inn, level 1999", 200, [](GameState& s) { s.my_lv = 1999; }, ListTest::names("room", 0, 20), nullptr},
    {"library, level 1", 201, [](GameState& s) { s.my_lv = 1; }, {"book0", "book1"}, nullptr},
    {"library, level 11", 201, [](GameState& s) { s.my_lv = 11; }, ListTest::names("book", 0, 3), nullptr},
    {"library, level 12", 201, [](GameState& s) { s.my_lv = 12; }, ListTest::names("book", 0, 4), nullptr},
    {"library, level 999", 201, [](GameState& s) { s.my_lv = 999; }, ListTest::names("book", 0, 11), nullptr},
    {"shop, level 1",
     202,
     [](GameState& s) { s.my_lv = 1; },
     {"item1", "item2", "", "item4", "item5", "item6"},
     nullptr},
    {"shop, level 132", 202, [](GameState& s) { s.my_lv = 132; }, with(ListTest::names("item", 1, 50), 2, ""), nullptr},
    {"land shop, level 4", 203, [](GameState& s) { s.my_lv = 4, s.my_item[101] = 1; }, {"land100", "land102"}, nullptr},
    {"land shop, level 5",
     203,
     [](GameState& s) { s.my_lv = 5, s.my_item[101] = 1; },
     {"land100", "land102", "land103"},
     nullptr},
    {"no such list", 7, nullptr, {}, nullptr},
};

// The parameter is an index into kLists. Each index runs as a test of its own with a new fixture,
// so no setup can leak into the next case.
struct ListRowsTest : ListTest, ::testing::WithParamInterface<size_t> {};

// Fills the panel with leftovers first, then checks that fill_list replaces or clears every one of
// them, even for a list number that has no rows.
TEST_P(ListRowsTest, RowsOfEveryListNumber) {
  const ListCase& c = kLists[GetParam()];
  SCOPED_TRACE(c.what);
  // The last case has no setup, and calling an empty std::function would throw.
  if (c.setup) c.setup(s);
  // A marker for the cases whose category is nullptr: those lists must leave this caption as it
  // was.
  f.sel_item_l.caption = sj("ITEM");
  f.nakama_cg.visible = true;
  f.list_l.caption = sj("detail");
  f.list.rows = {"old"};
  f.list.selected = 0;
  fill_list(g, c.number);
  EXPECT_EQ(rows(), c.rows);
  EXPECT_EQ(u8(f.sel_item_l.caption), c.category ? c.category : "ITEM");
  EXPECT_FALSE(f.nakama_cg.visible);
  EXPECT_EQ(f.list_l.caption, "");
  // -1 means that no row is selected. The old selection 0 would otherwise point into the new rows.
  EXPECT_EQ(f.list.selected, -1);
}

// The range comes from the size of the table, so a case added to kLists runs without any change
// here.
INSTANTIATE_TEST_SUITE_P(Lists, ListRowsTest, ::testing::Range<size_t>(0, std::size(kLists)));

// --- the town files ---

// The OK caption is the mode: each caption names its own mode only; near misses name none.
TEST(ListModes, EachCaptionNamesItsModeAndNothingElseDoes) {
  // Goes round both ways: from mode to caption and back to the same mode, and from caption to the
  // text in the table. Two modes sharing a caption would fail here.
  for (const ListModeRow& row : kListModes) {
    EXPECT_EQ(list_mode(list_caption(row.mode)), row.mode) << row.caption;
    EXPECT_EQ(u8(list_caption(row.mode)), row.caption);
  }
  // The match is exact: "売る " has a blank at the end, "MAGIC" is only the start of "MAGIC USE",
  // and "magic use" differs in case.
  for (const char* other : {"", "OK", "売る ", "MAGIC", "magic use"})
    EXPECT_EQ(list_mode(sj(other)), std::nullopt) << other;
  for (const ItemCategory& c : kItemCategories) EXPECT_EQ(category_list(sj(c.caption)), c.list) << c.caption;
  // Only the first half of "武器・防具", so it must name no list.
  EXPECT_EQ(category_list(sj("武器")), std::nullopt);
}

// Calls fill_list for its side effect on the tables in the state. The checks reach for the last
// records, so reading that stops early is noticed: record 50 of the shop must give item 51 at 10 *
// 50 = 500 yen.
TEST_F(ListTest, TownFilesFillTheTownTables) {
  fill_list(g, 200);
  EXPECT_EQ(u8(s.yado_name[20]), "room20");
  EXPECT_EQ(u8(s.yado_text[3]), "about room");
  fill_list(g, 201);
  EXPECT_EQ(u8(s.book_name[20]), "book20");
  EXPECT_EQ(u8(s.book_need[0]), "needs");
  fill_list(g, 202);
  EXPECT_EQ(s.dougu_item[50], 51);
  EXPECT_EQ(s.dougu_price[50], 500);
  // Item 0 marks a record that offers nothing, the one behind the blank third row of the shop
  // list.
  EXPECT_EQ(s.dougu_item[2], 0);
}

// Runs the openers one after another, each with a different file spoiled, and expects one error,
// an open but empty panel and a working CANCEL.
TEST_F(ListTest, ABadTownFileStopsTheOpenerWithAnEmptyList) {
  const auto dat = tmp.path() / "dat";
  // Each fault has its own message. Reading 21 books takes 63 lines, so with 62 lines index 62,
  // the last book's third line, is the first one past the end.
  struct Case {
    const char* opener;
    std::function<void()> spoil;
    std::string error;
  } cases[] = {
      {"BitBtn10", [&] { std::filesystem::remove(dat / "yado.dat"); },
       "ファイル " + (dat / "yado.dat").string() + " は開けません"},
      {"BitBtn8", [&] { test::write_bytes(dat / "book.dat", crlf(Strings(62, "x"))); },
       "リストのインデックスが範囲を超えています (62)"},
      {"BitBtn9",
       [&] {
         // The item number "1" is fine and the fault sits in the price line after it, which the
         // message quotes.
         test::write_bytes(dat / "dougu.dat", crlf({"1", "abc"}));
       },
       "'abc' は整数ではありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    c.spoil();
    // Set again for every case, so that each opener starts from the building menu.
    f.main_com.visible = false;
    f.system_com.visible = true;
    // A leftover row, so that the empty list below proves that the rows were cleared and not just
    // never filled.
    f.list.rows = {"old"};
    host.events.clear();
    EXPECT_TRUE(click(c.opener));
    EXPECT_EQ(errors(), Strings{c.error});
    EXPECT_TRUE(f.list_box.visible);
    EXPECT_TRUE(f.list.rows.empty());
    EXPECT_TRUE(click("Button8"));  // CANCEL closes it
    EXPECT_FALSE(f.list_box.visible);
  }
}

// --- the openers ---

TEST_F(ListTest, MagicAndSkillOpenersInBattle) {
  // The battle screen is put together by hand from its boxes and buttons, without a fight being
  // started.
  f.main_com.visible = false;
  f.e_state_box.visible = true;
  f.battle_com.visible = true;
  f.b2.visible = f.b3.visible = true;
  // The row counts are full lengths, blank rows included, because spells and skills keep their
  // places whether owned or not.
  struct Case {
    const char* button;
    int32_t kind;
    const char* mode;
    size_t rows;
  } cases[] = {{"b2", act::kMagic, "MAGIC USE", 21}, {"b3", act::kSkill, "EXTRA USE", 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_TRUE(click(c.button));
    EXPECT_EQ(s.act_kind, c.kind);
    EXPECT_EQ(u8(f.ok_b.caption), c.mode);
    EXPECT_TRUE(f.list_box.visible);
    EXPECT_EQ(f.list.rows.size(), c.rows);
  }
}

// Adds one category per round and never takes it away inside the loop, so each round also checks
// that the buttons shown earlier stay.
TEST_F(ListTest, ItemPanelShowsTheCategoriesOwned) {
  struct Case {
    int32_t item, kind;
    Button* button;
  } cases[] = {{150, 150, &f.rea_b}, {420, 420, &f.wepon_b}, {381, 501, &f.nakama_b},
               {12, 97, &f.md_b},    {299, 299, &f.job_b},   {100, 600, &f.tochi_b}};
  Button* categories[] = {&f.rea_b, &f.wepon_b, &f.nakama_b, &f.md_b, &f.job_b, &f.tochi_b};
  s.my_item[5] = 2;
  EXPECT_TRUE(click("item_b"));
  for (Button* b : categories) EXPECT_FALSE(b->visible) << b->name;  // consumables only
  EXPECT_TRUE(f.Button11.visible);
  EXPECT_TRUE(f.Button13.visible);
  EXPECT_EQ(s.act_kind, act::kItemUse);
  EXPECT_EQ(u8(f.ok_b.caption), "ITEM USE");
  EXPECT_FALSE(f.main_com.visible);
  EXPECT_TRUE(f.item_com.visible);
  EXPECT_TRUE(f.list_box.visible);
  EXPECT_EQ(rows(), Strings{"item5"});
  // Item 5 is held twice, yet my_item_a is 1: it tells whether an item is owned, not how many.
  EXPECT_EQ(s.my_item_a[5], 1);
  EXPECT_EQ(s.my_item_a[6], 0);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->name);
    s.item_kind[c.item] = c.kind;
    s.my_item[c.item] = 1;
    // The panel is closed and opened again because the buttons are checked as the opener sets them
    // after the change.
    EXPECT_TRUE(click("Button13"));
    EXPECT_TRUE(click("item_b"));
    for (Button* b : categories) {
      // Works out the expected state from what is owned now. In the third round rea_b, wepon_b and
      // nakama_b must show and the other three must not.
      const bool owned = std::any_of(std::begin(cases), std::end(cases),
                                     [&](const Case& o) { return o.button == b && s.my_item[o.item] >= 1; });
      EXPECT_EQ(b->visible, owned) << b->name;
    }
    EXPECT_EQ(s.my_item_a[c.item], 1);
  }
  // A rebirth stone alone does not show the rare button.
  s.my_item[150] = 0;
  EXPECT_TRUE(click("Button13"));
  EXPECT_TRUE(click("item_b"));
  EXPECT_FALSE(f.rea_b.visible);
  EXPECT_TRUE(f.job_b.visible);
}

// One item of each category is owned, so each button must bring up exactly one row, and a row from
// a wrong category stands out.
TEST_F(ListTest, CategoryButtonsRefillTheList) {
  s.item_name[299] = sj("stone");
  // Kind 97 makes item 12 music, which is why Button11 lists item 5 alone.
  s.item_kind[12] = 97;
  for (int i : {5, 12, 299, 420, 381, 103}) s.my_item[i] = 1;
  s.item_name[150] = sj("rare150");
  s.my_item[150] = 1;
  EXPECT_TRUE(click("item_b"));
  // Button11 comes last, so it has to bring the consumables back from another category.
  struct Case {
    const char* button;
    const char* category;
    Strings rows;
  } cases[] = {{"rea_b", "REA ITEM", {"rare150"}}, {"wepon_b", "武器・防具", {"item420"}},
               {"md_b", "MD", {"item12"}},         {"nakama_b", "仲間", {"item381"}},
               {"tochi_b", "土地", {"land103"}},   {"job_b", "転生石", {"stone"}},
               {"Button11", "消費ITEM", {"item5"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_TRUE(click(c.button));
    EXPECT_EQ(u8(f.sel_item_l.caption), c.category);
    EXPECT_EQ(rows(), c.rows);
    // Changing the category must not change what OK does.
    EXPECT_EQ(u8(f.ok_b.caption), "ITEM USE");
    EXPECT_EQ(s.act_kind, act::kItemUse);
  }
}

TEST_F(ListTest, BuildingOpeners) {
  s.my_lv = 15;
  // This count reappears in the land shop's greeting as 3コ.
  s.my_item[409] = 3;
  refresh_status(g);
  f.main_com.visible = false;
  f.system_com.visible = true;
  // Level 15 gives three rooms, as level 10 does, and five of the six lands.
  struct Case {
    const char* button;
    uint32_t picture;
    int32_t kind;
    const char* mode;
    const char* greeting;
    size_t rows;
  } cases[] = {
      {"BitBtn10", 0x222222, act::kInn, "泊まる", "どの部屋に泊まろう？", 3},
      {"BitBtn8", 0x333333, act::kLibrary, "読む", "どの本を読もうかな", 5},
      {"BitBtn9", 0x444444, act::kShop, "買う", "どれを買う？", 11},
      {"tochiya_b", 0x555555, act::kLandShop, "土地を買う", "どれを買いますどすえ？\n\n持っている星の数>3コ", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    host.events.clear();
    EXPECT_TRUE(click(c.button));
    EXPECT_EQ(errors(), Strings{});
    EXPECT_EQ(f.cg.canvas.pixel(100, 100), c.picture);
    EXPECT_EQ(f.haikei.canvas.pixel(0, 0), c.picture);
    EXPECT_EQ(s.act_kind, c.kind);
    EXPECT_EQ(u8(f.ok_b.caption), c.mode);
    EXPECT_EQ(caption(), c.greeting);
    EXPECT_EQ(messages(), Strings{});  // outside battle: no pause
    EXPECT_TRUE(f.list_box.visible);
    EXPECT_TRUE(f.system_com.visible);
    EXPECT_EQ(f.list.rows.size(), c.rows);
  }
}

// --- CANCEL ---

TEST_F(ListTest, CancelInABuildingShowsTheBuildingMenuAgain) {
  f.main_com.visible = false;
  f.system_com.visible = true;
  // The shop opener draws dougu.bmp, so the colour of store.bmp at the end can only come from
  // CANCEL.
  EXPECT_TRUE(click("BitBtn9"));
  EXPECT_TRUE(click("Button8"));
  EXPECT_FALSE(f.list_box.visible);
  EXPECT_TRUE(f.system_com.visible);
  EXPECT_FALSE(f.main_com.visible);
  EXPECT_EQ(f.cg.canvas.pixel(100, 100), 0x111111u);  // store.bmp
}

TEST_F(ListTest, CancelInBattleGivesTheCommandsBackWithoutATurn) {
  f.main_com.visible = false;
  f.e_state_box.visible = true;
  f.battle_com.visible = true;
  f.b4.visible = true;
  EXPECT_TRUE(click("b4"));
  EXPECT_FALSE(f.battle_com.visible);
  // Forgets what opening the panel recorded. Any message or enemy move caused by CANCEL would then
  // show up as an event.
  host.events.clear();
  EXPECT_TRUE(click("Button13"));
  EXPECT_TRUE(host.events.empty());
  EXPECT_FALSE(f.list_box.visible);
  EXPECT_FALSE(f.item_com.visible);
  EXPECT_TRUE(f.battle_com.visible);
  EXPECT_FALSE(f.main_com.visible);
}

TEST_F(ListTest, CancelOnTheRoadShowsTheMapAgain) {
  EXPECT_TRUE(click("item_b"));
  // Wipes the canvas, so the map colour below proves a redraw and is not left from before the
  // panel opened.
  f.cg.canvas.fill(Rect{0, 0, 200, 200}, 0);
  EXPECT_TRUE(click("Button13"));
  EXPECT_FALSE(f.list_box.visible);
  EXPECT_FALSE(f.item_com.visible);
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_EQ(f.cg.canvas.pixel(100, 100), 0x20A020u);
  EXPECT_EQ(caption(), "");
}

// His line goes into the caption without a pause, so messages() stays empty, and the panel closes
// back to the road commands and the map.
TEST_F(ListTest, CancellingTheTraderMakesHimCry) {
  walk(65);
  clear_events();
  press_with("Button8");
  EXPECT_EQ(caption(), "マーラー「何も売ってくれないにゃんてっ、しくしく」");
  EXPECT_EQ(messages(), Strings{});
  EXPECT_FALSE(f.list_box.visible);
  EXPECT_TRUE(f.main_com.visible);
  EXPECT_EQ(f.cg.canvas.pixel(100, 100), 0x20A020u);
}

}  // namespace
}  // namespace holon
