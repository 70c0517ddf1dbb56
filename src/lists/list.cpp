// The rows of the list panel for each list number.
#include "core/game.h"
#include "lists/list_modes.h"
#include "lists/lists.h"
#include "lists/town_files.h"
#include "state/codes.h"
#include "text/sjis.h"

namespace holon {
namespace {

// A positional list: row r stands for table entry r. An entry before it that yields no row
// keeps an empty row at its place, so a row never selects another entry's record.
void put_row(ListBox& list, int32_t r, const std::string& text) {
  // Without this return a negative r would turn into a huge size_t, and the resize below would ask
  // for that many rows.
  if (r < 0) return;
  // Growing fills the gap with empty strings: with two rows present, r = 5 makes six rows, and
  // rows 2 to 4 stay empty.
  if (list.rows.size() <= static_cast<size_t>(r)) list.rows.resize(static_cast<size_t>(r) + 1);
  list.rows[static_cast<size_t>(r)] = text;
}

// Owned items (count not 0) whose kind passes `test`, in item order.
template <class Test>
void append_owned(Game& g, Test test) {
  const GameState& s = g.s;
  for (int i = 0; i < kItems; ++i) {
    if (s.my_item[i] != 0 && test(s.item_kind[i])) g.f.list.rows.push_back(s.item_name[i]);
  }
}

// The last map index to list, inclusive. Items 264 and 371 count only on top of those before them:
// 241 with 371 but without 264 still gives 9.
int32_t map_limit(const GameState& s) {
  const bool a = s.my_item[241] >= 1, b = s.my_item[264] >= 1, c = s.my_item[371] >= 1;
  if (a && b && c) return 11;
  if (a && b) return 10;
  if (a) return 9;
  return 8;
}

// Books offered at a level.
int32_t book_count(int32_t lv) {
  static constexpr struct {
    int32_t from, n;
  } kSteps[] = {{999, 12}, {500, 11}, {400, 10}, {300, 9}, {200, 8}, {100, 7},
                {33, 6},   {12, 5},   {3, 4},    {2, 3},   {1, 2}};
  // The steps run from the highest level down, so the first match is the largest count: level 250
  // passes over 999 to 300, stops at 200 and gives 8. In rising order every level from 1 up would
  // stop at the first step.
  for (const auto& st : kSteps) {
    if (lv >= st.from) return st.n;
  }
  // Levels below 1 reach no step.
  return 0;
}

void set_category(Game& g, const char* caption) { g.f.sel_item_l.caption = from_utf8(caption); }

}  // namespace

// Old rows, selection and caption are cleared before anything is read, so when a town file raises
// an error the list is left empty. An unknown number also leaves it empty.
void fill_list(Game& g, int32_t number) {
  GameState& s = g.s;
  ListBox& list = g.f.list;
  g.f.nakama_cg.visible = false;
  list.rows.clear();
  list.selected = -1;
  g.f.list_l.caption.clear();

  switch (number) {
    case list_no::kMagic:
      // Magic not learned still takes an empty row, which keeps the row equal to the magic's
      // number.
      for (int m = 0; m <= 20; ++m) list.rows.push_back(s.my_magic[m] != 0 ? s.magic_name[m] : std::string());
      break;
    case list_no::kExtra:
      for (int x = 0; x <= 25; ++x) list.rows.push_back(s.my_extra[x] != 0 ? s.extra_name[x] : std::string());
      break;
    case list_no::kMaps:
      for (int j = 0, last = map_limit(s); j <= last; ++j) {
        // With only maps 0 and 3 cleared the list has four rows, 1 and 2 empty; it ends at the
        // last cleared map.
        if (s.map_clear[j] != 0) put_row(list, j, s.map_name[j]);
      }
      break;
    case list_no::kItems:
      set_category(g, "消費ITEM");
      // Grouped by kind, then in item order.
      for (int k = 0; k <= 96; ++k) {
        for (int i = 0; i < kItems; ++i) {
          if (s.my_item[i] >= 1 && s.item_kind[i] == k) list.rows.push_back(s.item_name[i]);
        }
      }
      break;
    case list_no::kRare:
    case list_no::kRareToo:
      set_category(g, "REA ITEM");
      // Kind 299 lies inside this range but has its own list under kJobStones.
      append_owned(g, [](int32_t k) { return k >= 100 && k <= 399 && k != 299; });
      break;
    case list_no::kGear:
      set_category(g, "武器・防具");
      append_owned(g, [](int32_t k) { return kGearKinds.contains(k); });
      break;
    case list_no::kPartners:
      set_category(g, "仲間");
      append_owned(g, [](int32_t k) { return kPartnerKinds.contains(k); });
      break;
    case list_no::kDreamers:
      set_category(g, "MD");
      append_owned(g, [](int32_t k) { return k == 97; });
      break;
    case list_no::kJobStones:
      set_category(g, "転生石");
      append_owned(g, [](int32_t k) { return k == 299; });
      break;
    case list_no::kLands:
      set_category(g, "土地");
      append_owned(g, [](int32_t k) { return kLandKinds.contains(k); });
      break;
    case list_no::kInn: {
      read_yado(g);
      // Level 37 gives n = 4, so rooms 0 to 4 are listed. The cap of 20 is the last room yado.dat
      // holds.
      int32_t n = s.my_lv / 10 + 1;
      if (n > 20) n = 20;
      for (int32_t r = 0; r <= n; ++r) list.rows.push_back(s.yado_name[r]);
      break;
    }
    case list_no::kBooks: {
      read_book(g);
      const int32_t n = book_count(s.my_lv);
      for (int32_t r = 0; r < n; ++r) list.rows.push_back(s.book_name[r]);
      break;
    }
    case list_no::kShop: {
      read_dougu(g);
      // Level 30 gives 15, so records 0 to 15 are looked at; the cap takes hold from level 135.
      int32_t n = s.my_lv / 3 + 5;
      if (n > 49) n = 49;
      for (int32_t r = 0; r <= n; ++r) {
        // Item 0 marks a record with no offer. put_row keeps its place, so the row still equals
        // the dougu record that holds the price.
        if (s.dougu_item[r] != 0) put_row(list, r, at(s.item_name, s.dougu_item[r]));
      }
      break;
    }
    case list_no::kLandShop: {
      const int32_t most = s.my_lv / 5 + 1;
      int32_t count = 0;
      for (int i = 0; i < kItems; ++i) {
        // Only lands not owned are offered. The test runs before the row is added, so up to most +
        // 1 rows appear: level 20 gives most = 5 and six lands.
        if (count <= most && s.my_item[i] == 0 && kLandKinds.contains(s.item_kind[i])) {
          list.rows.push_back(s.item_name[i]);
          count += 1;
        }
      }
      break;
    }
    default: break;
  }
}

}  // namespace holon
