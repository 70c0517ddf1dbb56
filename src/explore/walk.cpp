// Walking: the shake, the step count, ignoring what waits, and the road roll.
#include "core/core.h"
#include "core/game.h"
#include "explore/explore.h"
#include "explore/road.h"
#include "explore/scene.h"
#include "text/sjis.h"

namespace holon {
namespace {

// Four frames of the map background drawn a few pixels off on every side.
void shake(Game& g) {
  g.f.cg.description.clear();
  for (int i = 0; i < 4; ++i) {
    const int r1 = rnd(g, 10), r2 = rnd(g, 10), r3 = rnd(g, 10), r4 = rnd(g, 10);
    g.f.cg.canvas.stretch_from(g.f.haikei.canvas, Rect{0, 0, 64, 64}, Rect{-r1, -r2, 200 + r3, 200 + r4});
    g.host.frame();
  }
}

// A press of "無視する": the chest or the stranger is left behind.
void ignore_what_waits(Game& g) {
  g.s.takara_neo = false;
  show_msg_battle(g, SJ("プイ") + '\r' + SJ("...無視した。"));
  if (rnd(g, 20) == 0) {
    add_msg(g, SJ("【気高さ】が1上がった!!"));
    g.s.kedakasa += 1;
  }
  g.f.walk_b.caption = SJ("歩く");
  for (Button* b : {&g.f.check_b, &g.f.sasou_b, &g.f.sasou4, &g.f.sasou3, &g.f.sasou2}) b->visible = false;
  enable_side_buttons(g, true);
}

void walk(Game& g) {
  shake(g);
  g.s.walk_count = g.s.walk_count >= 999999999 ? 999999999 : g.s.walk_count + 1;
  refresh_status(g);
  show_map_cg(g);
  if (g.f.walk_b.caption == SJ("無視する")) {
    ignore_what_waits(g);
    return;
  }
  g.f.main_com.visible = false;
  g.host.repaint();
  show_msg(g, SJ("トコトコ"));
  road_event(g, rnd(g, 69));
}

}  // namespace

void walk_bClick(Game& g) { never_stranded(g, walk); }

}  // namespace holon
