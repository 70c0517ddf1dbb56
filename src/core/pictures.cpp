/*
 * Draws the picture box from two 64 x 64 sources: the background held in haikei and a sprite with
 * one transparent colour. show_background replaces the first, and show_cg zooms the second in over
 * whatever background was loaded last.
 */
#include "core/core.h"
#include "core/game.h"
#include "form/game_error.h"
#include "text/sjis.h"

namespace holon {
namespace {

constexpr Rect kSprite{0, 0, 64, 64};
constexpr Rect kBox{0, 0, 200, 200};

// A positive e shrinks the square and a negative one grows it past the box: 90 gives 90..110, -30
// gives -30..230.
Rect square(int e) { return Rect{e, e, 200 - e, 200 - e}; }

void draw_background(Game& g) { g.f.cg.canvas.stretch_from(g.f.haikei.canvas, kSprite, kBox); }

void draw_sprite(Game& g, const Rect& to) {
  g.f.cg.canvas.stretch_from(g.cg_sprite, kSprite, to, true, g.cg_sprite_key);
}

std::filesystem::path picture_path(const Game& g, const std::string& cp932_name) {
  return file_in(g, "cg", cp932_name);
}

}  // namespace

std::string file_part(const std::string& cp932_name) { return to_utf8(cp932_name); }

std::filesystem::path file_in(const Game& g, const char* folder, const std::string& cp932_name) {
  const std::string name = file_part(cp932_name);
  auto path = g.folders.data / folder / name;
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\\') != std::string::npos) {
    throw err_cannot_open(path.string());
  }
  return path;
}

void show_cg(Game& g, const std::string& file_name) {
  g.f.cg.description.clear();
  g.f.bak.canvas.load(picture_path(g, file_name), g.pictures);
  g.cg_sprite.copy_top_left(g.f.bak.canvas, 64, 64);
  // The bottom-left pixel of the 64 x 64 copy sets the transparent colour.
  g.cg_sprite_key = g.cg_sprite.pixel(0, 63);
  draw_background(g);
  // Zoom in without redrawing the background; the last squares overshoot and are clipped.
  for (int n : {9, 7, 5, 3, 1, -1, -3}) {
    draw_sprite(g, square(10 * n));
    g.host.frame();
  }
  // The sprite now shrinks back to the box, so the background is redrawn each time to remove the
  // larger one's edges.
  for (int i : {-2, -1, 0}) {
    draw_background(g);
    draw_sprite(g, square(10 * i));
    g.host.frame();
  }
}

void show_background(Game& g, const std::string& file_utf8) {
  g.f.haikei.canvas.load(g.cgfile(file_utf8), g.pictures);
  draw_background(g);
  g.host.repaint();
}

void show_map_cg(Game& g) { show_background(g, "map" + dec(g.s.now_map) + ".bmp"); }

}  // namespace holon
