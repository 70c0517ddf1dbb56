/*
 * Adds town files, building pictures and lands to a battle-ready game, and wraps the presses a
 * visit needs. A visit runs enter, choose, ok; caption, rows and pane then read the controls back
 * as UTF-8.
 */
#include "town_fixture.h"

#include "data/layouts.h"
#include "lists/lists.h"
#include "text/sjis.h"

namespace holon::test {

void TownTest::SetUp() {
  BattleTest::SetUp();
  const auto dat = tmp.path() / "dat";
  std::vector<std::string> yado, book, dougu;
  // The loop below fills the rooms and the books together.
  static_assert(kInnRooms == kBookRecords);
  for (int r = 0; r < kInnRooms; ++r) {
    yado.insert(yado.end(), {"room" + std::to_string(r), "about room" + std::to_string(r)});
    book.insert(book.end(), {"book" + std::to_string(r), "about book", "needs"});
  }
  // Record r offers item r + 1 for 10 (r + 1) yen.
  for (int r = 0; r < kShopRecords; ++r)
    dougu.insert(dougu.end(), {std::to_string(r + 1), std::to_string(10 * (r + 1))});
  write_bytes(dat / "yado.dat", crlf(yado));
  write_bytes(dat / "book.dat", crlf(book));
  write_bytes(dat / "dougu.dat", crlf(dougu));
  const std::pair<const char*, uint32_t> pictures[] = {{"store", kStoreColour},
                                                       {"yado", kInnColour},
                                                       {"lib", kLibraryColour},
                                                       {"dougu", kShopColour},
                                                       {"tochi", kLandShopColour}};
  // A colour for each building lets a test tell from a pixel which picture is showing.
  for (auto [name, rgb] : pictures) write_bmp(tmp.path() / "cg" / (std::string(name) + ".bmp"), rgb);
  // Lands 410..415, costing 3, 4, ... 8 stars.
  for (int i = 410; i <= 415; ++i) {
    // Overwrites the state directly, since the fixture's item.dat gives these numbers their weapon
    // kinds. Land 412 gets kind 602 and costs 5.
    s.item_name[i] = sj(("land" + std::to_string(i)).c_str());
    s.item_kind[i] = 600 + i - 410;
    s.item_value[i] = i - 407;
  }
  s.my_gold = 10000;
  // The building button can be pressed only while its panel is visible.
  f.main_com.visible = true;
  forget();
}

void TownTest::enter(const char* building) {
  ASSERT_TRUE(click("store_b"));
  ASSERT_TRUE(click(building));
  ASSERT_EQ(errors(), std::vector<std::string>{});
}

void TownTest::choose(int row) {
  // The row is not checked against the list, and the handler is called directly rather than
  // through press, so the caller must pass an existing row.
  f.list.selected = row;
  listMouseDown(g);
}

void TownTest::ok() { ASSERT_TRUE(click("ok_b")); }

std::string TownTest::caption() const { return u8(f.moji_l.caption); }

std::vector<std::string> TownTest::rows() const {
  std::vector<std::string> out;
  for (const auto& r : f.list.rows) out.push_back(u8(r));
  return out;
}

std::string TownTest::pane() const { return u8(f.list_l.caption); }

}  // namespace holon::test
