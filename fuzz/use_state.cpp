#include "use_state.h"

#include <algorithm>

#include "core/core.h"
#include "core/game.h"
#include "form/game_error.h"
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

void open(Game& g, const char* mode, int32_t number) {
  g.f.ok_b.caption = from_utf8(mode);
  fill_list(g, number);
  show_rows(g);
}

}  // namespace

void use_state(Game& g) {
  refresh_status(g);
  Timer4Timer(g);
  BitBtn7Click(g);
  open(g, "MAGIC USE", 1);
  open(g, "EXTRA USE", 2);
  open(g, "MAP MOVE", 50);
  for (int32_t number : {99, 98, 96, 95, 94, 93, 92}) open(g, "ITEM USE", number);
  open(g, "土地を買う", 203);
  refresh_status(g);
}

}  // namespace holon::fuzz
