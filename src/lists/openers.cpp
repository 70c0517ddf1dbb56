// The openers of the list panel and its CANCEL.
#include "core/core.h"
#include "core/game.h"
#include "lists/list_modes.h"
#include "lists/lists.h"
#include "text/sjis.h"

namespace holon {
namespace {

void open_list(Game& g, ListMode mode) {
  const ListModeRow& m = list_mode_row(mode);
  // Copied as it stands, so a mode whose row holds kActKindKept would store -1 here; such a mode
  // has to be opened another way.
  g.s.act_kind = m.act_kind;
  g.f.ok_b.caption = list_caption(mode);
  g.f.list_box.visible = true;
  fill_list(g, m.list);
}

// The town file is read inside fill_list, the last step. If that read raises an error, the
// picture, greeting and OK caption are already changed and the panel shows an empty list.
void open_building(Game& g, const char* picture, ListMode mode, const std::string& greeting) {
  const ListModeRow& m = list_mode_row(mode);
  show_background(g, picture);
  g.s.act_kind = m.act_kind;
  g.f.ok_b.caption = list_caption(mode);
  show_msg_battle(g, greeting);
  g.f.list_box.visible = true;
  fill_list(g, m.list);
}

// Both bounds are inclusive. The default except of -1 leaves nothing out as long as lo is not
// negative.
bool owns_kind(const GameState& s, int32_t lo, int32_t hi, int32_t except = -1) {
  for (int i = 0; i < kItems; ++i) {
    const int32_t k = s.item_kind[i];
    if (s.my_item[i] >= 1 && k >= lo && k <= hi && k != except) return true;
  }
  return false;
}

}  // namespace

void b2Click(Game& g) { open_list(g, ListMode::MagicUse); }
void b3Click(Game& g) { open_list(g, ListMode::ExtraUse); }

void item_bClick(Game& g) {
  GameState& s = g.s;
  MainForm& f = g.f;
  // Same kind range as the kRare list in fill_list, 299 again left to job_b. Change the two
  // together, or the button and its list disagree.
  f.rea_b.visible = owns_kind(s, 100, 399, 299);
  f.wepon_b.visible = owns_kind(s, 400, 499);
  f.nakama_b.visible = owns_kind(s, 500, 599);
  f.md_b.visible = owns_kind(s, 97, 97);
  f.job_b.visible = owns_kind(s, 299, 299);
  f.tochi_b.visible = owns_kind(s, 600, 699);
  f.Button11.visible = true;
  f.Button13.visible = true;
  s.act_kind = list_mode_row(ListMode::ItemUse).act_kind;
  f.ok_b.caption = list_caption(ListMode::ItemUse);
  f.main_com.visible = false;
  f.battle_com.visible = false;
  f.system_com.visible = false;
  f.item_com.visible = true;
  f.list_box.visible = true;
  fill_list(g, list_no::kItems);
  // The collection mark of every item owned now.
  for (int i = 0; i < kItems; ++i) {
    // Marks are only set here, so an item that is later gone keeps its mark.
    if (s.my_item[i] >= 1) s.my_item_a[i] = 1;
  }
}

// The category buttons only refill the rows; act_kind and the OK caption stay as the opener set
// them.
void Button11Click(Game& g) { fill_list(g, list_no::kItems); }
void rea_bClick(Game& g) { fill_list(g, list_no::kRare); }
void wepon_bClick(Game& g) { fill_list(g, list_no::kGear); }
void md_bClick(Game& g) { fill_list(g, list_no::kDreamers); }
void nakama_bClick(Game& g) { fill_list(g, list_no::kPartners); }
void tochi_bClick(Game& g) { fill_list(g, list_no::kLands); }
void job_bClick(Game& g) { fill_list(g, list_no::kJobStones); }

void BitBtn10Click(Game& g) { open_building(g, "yado.bmp", ListMode::Inn, SJ("どの部屋に泊まろう？")); }
void BitBtn8Click(Game& g) { open_building(g, "lib.bmp", ListMode::Library, SJ("どの本を読もうかな")); }
void BitBtn9Click(Game& g) { open_building(g, "dougu.bmp", ListMode::Shop, SJ("どれを買う？")); }

void tochiya_bClick(Game& g) {
  open_building(g, "tochi.bmp", ListMode::LandShop,
                SJ("どれを買いますどすえ？") + "\n\n" + SJ("持っている星の数>") + dec(g.s.my_item[409]) + SJ("コ"));
}

void Button8Click(Game& g) {
  MainForm& f = g.f;
  // The caption is the only record of the mode here; one that names no mode compares unequal to
  // Sell.
  if (list_mode(f.ok_b.caption) == ListMode::Sell) {
    show_msg_battle(g, SJ("マーラー「何も売ってくれないにゃんてっ、しくしく」"));
    show_map_cg(g);
    f.main_com.visible = true;
  }
  f.list_box.visible = false;
  f.item_com.visible = false;
  // The panels still visible tell where to return: the buildings, a battle, or the map.
  // item_bClick hides system_com, so cancelling straight after it goes to one of the last two.
  if (f.system_com.visible) {
    show_background(g, "store.bmp");
  } else if (f.e_state_box.visible) {
    f.battle_com.visible = true;
  } else {
    f.main_com.visible = true;
    show_map_cg(g);
  }
}

}  // namespace holon
