// Travel between the maps reached so far, the boss challenge, and leaving the buildings panel.
#include "battle/battle.h"
#include "core/core.h"
#include "core/game.h"
#include "explore/explore.h"
#include "lists/list_modes.h"
#include "lists/lists.h"
#include "text/sjis.h"

namespace holon {

void move_bClick(Game& g) {
  GameState& s = g.s;
  MainForm& f = g.f;
  show_background(g, "idou.bmp");
  if (at(s.map_clear, 0) != 100) {
    show_msg_battle(g, SJ("※この土地のボスを倒すまで移動はできません"));
    return;
  }
  s.act_kind = list_mode_row(ListMode::MapMove).act_kind;
  f.ok_b.caption = list_caption(ListMode::MapMove);
  f.main_com.visible = false;
  f.battle_com.visible = false;
  f.system_com.visible = false;
  f.list_box.visible = true;
  fill_list(g, list_no::kMaps);
}

void map_move(Game& g, int32_t m) {
  GameState& s = g.s;
  MainForm& f = g.f;
  if (m == s.now_map) return show_msg_battle(g, SJ("そこは今あなたがいる場所だよ"));
  const int32_t fare = m * 5 + 1;
  if (s.my_ark < fare) return show_msg_battle(g, SJ("Ａｒｋが足りません..."));
  f.list_box.visible = false;
  s.my_ark -= fare;
  show_msg(g, s.my_name + SJ("はMAP【") + at(s.map_name, m) + SJ("】へ進入した"));
  s.now_map = m;
  show_map_cg(g);
  // The list hidden and the land drawn a second time on purpose: the new land shows as soon as
  // it is entered, and again once the panels have changed over it.
  f.list_box.visible = false;
  f.item_com.visible = false;
  f.main_com.visible = true;
  show_map_cg(g);
}

void boss_bClick(Game& g) {
  g.f.main_com.visible = false;
  g.host.repaint();
  show_msg(g, SJ("ボスが出現した!!"));
  g.s.boss_flag = true;
  start_battle(g, 0);
}

void BitBtn11Click(Game& g) {
  MainForm& f = g.f;
  f.system_com.visible = false;
  f.main_com.visible = true;
  f.list_box.visible = false;
  show_map_cg(g);
}

}  // namespace holon
