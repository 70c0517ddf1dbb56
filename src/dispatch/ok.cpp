// OK of the list panel: the action of the list mode (the caption of ok_b) on the chosen row.
#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "dispatch/handlers.h"
#include "explore/explore.h"
#include "items/items.h"
#include "lists/list_modes.h"
#include "text/sjis.h"
#include "town/town.h"

namespace holon {
namespace {

constexpr char CR = '\r';

// Casting a magic or using a special skill: the cost, the proficiency and its level-up, the
// announcement, then the effect (which ends with the enemy's turn).
struct Technique {
  int32_t& cost_pool;  // my_mp or my_ark
  int32_t cost;  // magic_mp[n] or extra_ark[n]
  int32_t* prof;  // my_magic[n] or my_extra[n]
  const std::string& name;  // magic_name[n] or extra_name[n]
  const std::string& short_of;  // the refusal
  void (*effect)(Game&, int32_t);
};

void use_technique(Game& g, int32_t n, const Technique& t) {
  MainForm& f = g.f;
  if (t.cost > t.cost_pool) return show_msg_battle(g, t.short_of);
  t.cost_pool -= t.cost;
  int32_t p = 0;
  if (t.prof) {
    *t.prof += 1;
    if (*t.prof > 99) *t.prof = 99;
    p = *t.prof;
  }
  refresh_status(g);
  f.list_box.visible = false;
  f.battle_com.visible = false;
  if (p % 10 == 0) {
    const std::string up = SJ("なんと【") + t.name + SJ("】がLVUPした!!");
    show_msg(g, up);
    show_msg(g, up + CR + "LV " + dec(p / 10) + SJ("→") + dec(p / 10 + 1));
  }
  show_msg(g, SJ("【") + t.name + "Lv" + dec(p / 10 + 1) + SJ("】を使った!!"));
  t.effect(g, n);
}

}  // namespace

void ok_bClick(Game& g) {
  GameState& s = g.s;
  const ListBox& list = g.f.list;
  if (list.selected < 0 || static_cast<size_t>(list.selected) >= list.rows.size()) return;
  if (list.rows[static_cast<size_t>(list.selected)].empty()) return;
  const std::optional<ListMode> mode = list_mode(g.f.ok_b.caption);
  if (!mode) return;
  const int32_t n = s.sel_no;
  switch (*mode) {
    case ListMode::MagicUse:
      return use_technique(g, n,
                           {s.my_mp, at(s.magic_mp, n), cell(s.my_magic, n), at(s.magic_name, n),
                            SJ("ＭＰが足りません..."), magic_effect});
    case ListMode::ExtraUse:
      return use_technique(g, n,
                           {s.my_ark, at(s.extra_ark, n), cell(s.my_extra, n), at(s.extra_name, n),
                            SJ("Ａｒｋが足りません..."), extra_effect});
    case ListMode::MapMove: return map_move(g, n);
    case ListMode::ItemUse: return item_use_ok(g, n);
    case ListMode::Inn: return stay_inn(g, n);
    case ListMode::Library: return study_book(g, n);
    case ListMode::Shop: return buy_goods(g, n);
    case ListMode::Sell: return sell_item(g, n);
    case ListMode::LandShop: return buy_land(g, n);
  }
}

}  // namespace holon
