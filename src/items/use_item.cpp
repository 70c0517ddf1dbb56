// Using an item: the OK action of the item list, the dispatch by kind and the closing steps.
#include <optional>

#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "items/items.h"
#include "lists/list_modes.h"
#include "lists/lists.h"
#include "text/sjis.h"

namespace holon {
namespace {

bool in_battle(const Game& g) { return g.f.e_state_box.visible; }

// The list number that lists the category named by sel_item_l again.
void closing_steps(Game& g, int32_t i, int32_t kind) {
  int32_t* count = cell(g.s.my_item, i);
  if (count && ((kind >= 0 && kind <= 99) || kind == 299)) *count -= 1;
  if (count && *count <= 0) {
    *count = 0;
    if (auto list = category_list(g.f.sel_item_l.caption)) fill_list(g, *list);
  }
  show_detail(g);
  check_victory(g);
}

}  // namespace

void item_use_ok(Game& g, int32_t i) {
  MainForm& f = g.f;
  const std::string used = SJ("【") + at(g.s.item_name, i) + SJ("】を使った。");
  if (in_battle(g)) {
    f.item_com.visible = false;
    f.list_box.visible = false;
    f.battle_com.visible = false;
    g.host.repaint();
    show_msg(g, used);
    use_item(g, i);
    enemy_turn(g);
  } else {
    // The panels stay open so that further items can be used.
    show_msg_battle(g, used);
    use_item(g, i);
  }
}

void use_item(Game& g, int32_t i) {
  if (i < 0 || i >= kItems) return;
  const int32_t kind = at(g.s.item_kind, i);
  const int32_t v = at(g.s.item_value, i);
  After after;
  if (kind == 23) {
    after = status_item(g, v);
  } else if (kind >= 201 && kind <= 203) {
    after = summon_item(g, i, kind);
  } else if (is_special_kind(kind)) {
    after = special_item(g, i, kind, v);
  } else {
    after = simple_item(g, i, kind, v);
  }
  if (after == After::Close) closing_steps(g, i, kind);
}

}  // namespace holon
