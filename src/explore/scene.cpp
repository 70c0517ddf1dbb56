/*
 * Switches the exploration panel between roaming and waiting at a find, and turns visitors'
 * portraits in over the map background. The caption of walk_b is shared state: walk compares it
 * with "無視する" to choose between ignoring what waits and rolling a new event, so it has to change
 * together with the side buttons.
 */
#include "explore/scene.h"

#include "core/core.h"
#include "core/game.h"
#include "text/sjis.h"

namespace holon {
namespace {

constexpr Rect kSprite{0, 0, 64, 64};
constexpr Rect kBox{0, 0, 200, 200};

void draw_background(Game& g) { g.f.cg.canvas.stretch_from(g.f.haikei.canvas, kSprite, kBox); }

}  // namespace

void enable_side_buttons(Game& g, bool on) {
  for (Button* b : {&g.f.move_b, &g.f.boss_b, &g.f.store_b, &g.f.item_b}) b->enabled = on;
}

void wait_on_road(Game& g) {
  g.f.main_com.visible = true;
  enable_side_buttons(g, false);
  g.f.walk_b.caption = SJ("無視する");
}

void back_to_roaming(Game& g) {
  g.f.main_com.visible = true;
  enable_side_buttons(g, true);
  g.f.walk_b.caption = SJ("歩く");
  g.host.repaint();
}

void never_stranded(Game& g, void (*body)(Game&)) {
  try {
    body(g);
  } catch (...) {
    MainForm& f = g.f;
    const bool panel = f.main_com.visible || f.battle_com.visible || f.north_com.visible || f.yes_com.visible ||
                       f.list_box.visible || f.system_com.visible || f.item_com.visible;
    if (!panel && !f.e_state_box.visible) f.main_com.visible = true;
    throw;
  }
}

void flip_in(Game& g, const std::string& file, int source) {
  // Cleared here, so a caller that wants a description sets it after the flip.
  g.f.cg.description.clear();
  g.f.guest.canvas.load(g.cgfile(file_part(file)), g.pictures);
  const Rect from{0, 0, source, source};
  // The portrait's width runs from -200 (mirrored) through 0 to 200: it turns to face the player.
  for (int k = 0; k <= 10; ++k) {
    draw_background(g);
    // k = 3 gives left 140 and right 60, a mirrored width of 80; at k = 5 the width is 0 and only
    // the background shows.
    g.f.cg.canvas.stretch_mirrored(g.f.guest.canvas, from, Rect{200 - 20 * k, 0, 20 * k, 200});
    g.host.frame();
  }
  g.f.cg.canvas.stretch_mirrored(g.f.guest.canvas, Rect{0, 0, 128, 128}, kBox);
}

}  // namespace holon
