// The openers of the list panel and its CANCEL.
#include "core/core.h"
#include "core/game.h"
#include "lists/lists.h"
#include "text/sjis.h"

namespace holon {
namespace {

void open_list(Game& g, int32_t kind, const std::string& mode, int32_t number) {
  g.s.act_kind = kind;
  g.f.ok_b.caption = mode;
  g.f.list_box.visible = true;
  fill_list(g, number);
}

void open_building(Game& g, const char* picture, int32_t number, const std::string& mode,
                   const std::string& greeting) {
  show_background(g, picture);
  g.s.act_kind = number;
  g.f.ok_b.caption = mode;
  show_msg_battle(g, greeting);
  g.f.list_box.visible = true;
  fill_list(g, number);
}

bool owns_kind(const GameState& s, int32_t lo, int32_t hi, int32_t except = -1) {
  for (int i = 0; i < kItems; ++i) {
    const int32_t k = s.item_kind[i];
    if (s.my_item[i] >= 1 && k >= lo && k <= hi && k != except) return true;
  }
  return false;
}

}  // namespace

void b2Click(Game& g) { open_list(g, 2, SJ("MAGIC USE"), 1); }
void b3Click(Game& g) { open_list(g, 3, SJ("EXTRA USE"), 2); }

void item_bClick(Game& g) {
  GameState& s = g.s;
  MainForm& f = g.f;
  f.rea_b.visible = owns_kind(s, 100, 399, 299);
  f.wepon_b.visible = owns_kind(s, 400, 499);
  f.nakama_b.visible = owns_kind(s, 500, 599);
  f.md_b.visible = owns_kind(s, 97, 97);
  f.job_b.visible = owns_kind(s, 299, 299);
  f.tochi_b.visible = owns_kind(s, 600, 699);
  f.Button11.visible = true;
  f.Button13.visible = true;
  s.act_kind = 99;
  f.ok_b.caption = SJ("ITEM USE");
  f.main_com.visible = false;
  f.battle_com.visible = false;
  f.system_com.visible = false;
  f.item_com.visible = true;
  f.list_box.visible = true;
  fill_list(g, 99);
  // The collection mark of every item owned now.
  for (int i = 0; i < kItems; ++i) {
    if (s.my_item[i] >= 1) s.my_item_a[i] = 1;
  }
}

void Button11Click(Game& g) { fill_list(g, 99); }
void rea_bClick(Game& g) { fill_list(g, 98); }
void wepon_bClick(Game& g) { fill_list(g, 96); }
void md_bClick(Game& g) { fill_list(g, 94); }
void nakama_bClick(Game& g) { fill_list(g, 95); }
void tochi_bClick(Game& g) { fill_list(g, 92); }
void job_bClick(Game& g) { fill_list(g, 93); }

void BitBtn10Click(Game& g) { open_building(g, "yado.bmp", 200, SJ("泊まる"), SJ("どの部屋に泊まろう？")); }
void BitBtn8Click(Game& g) { open_building(g, "lib.bmp", 201, SJ("読む"), SJ("どの本を読もうかな")); }
void BitBtn9Click(Game& g) { open_building(g, "dougu.bmp", 202, SJ("買う"), SJ("どれを買う？")); }

void tochiya_bClick(Game& g) {
  open_building(g, "tochi.bmp", 203, SJ("土地を買う"),
                SJ("どれを買いますどすえ？") + "\n\n" + SJ("持っている星の数>") + dec(g.s.my_item[409]) + SJ("コ"));
}

void Button8Click(Game& g) {
  MainForm& f = g.f;
  if (f.ok_b.caption == SJ("売る")) {
    show_msg_battle(g, SJ("マーラー「何も売ってくれないにゃんてっ、しくしく」"));
    show_map_cg(g);
    f.main_com.visible = true;
  }
  f.list_box.visible = false;
  f.item_com.visible = false;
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
