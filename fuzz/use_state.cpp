#include "use_state.h"

#include <algorithm>

#include "core/core.h"
#include "core/game.h"
#include "form/game_error.h"
#include "lists/list_modes.h"
#include "lists/lists.h"
#include "text/sjis.h"

namespace holon::fuzz {
namespace {

// Enough rows for every kind of pane, few enough to keep a run short.
constexpr size_t kRowsShown = 24;

void show_rows(Game& g) {
  ListBox& list = g.f.list;
  const size_t n = list.rows.size();
  for (size_t r = 0; r < n; ++r) {
    if (r >= kRowsShown && r + 1 != n) continue;  // the first rows and the last
    list.selected = static_cast<int>(r);
    try {
      show_detail(g);
    } catch (const GameError&) {
    }
  }
}

void open(Game& g, ListMode mode, int32_t number) {
  g.f.ok_b.caption = list_caption(mode);
  fill_list(g, number);
  show_rows(g);
}

}  // namespace

void use_state(Game& g) {
  refresh_status(g);
  Timer4Timer(g);
  BitBtn7Click(g);
  for (ListMode m : {ListMode::MagicUse, ListMode::ExtraUse, ListMode::MapMove}) open(g, m, list_mode_row(m).list);
  for (const ItemCategory& c : kItemCategories) open(g, ListMode::ItemUse, c.list);
  open(g, ListMode::LandShop, list_no::kLandShop);
  refresh_status(g);
}

}  // namespace holon::fuzz
