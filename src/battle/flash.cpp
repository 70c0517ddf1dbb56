// The numbered screen effects: flashes of the picture, sweeping bands, flashes of the labels,
// and the "効果UP!!" / "効果DOWN!!" marks. Each repaint is one animation frame; the effect's
// own sleeps follow the frames they belong to.
#include "battle/battle.h"
#include "battle/battle_util.h"
#include "core/core.h"
#include "core/game.h"
#include "text/sjis.h"

namespace holon {
namespace {

constexpr Rect kSprite{0, 0, 64, 64};
constexpr Rect kBox{0, 0, 200, 200};
constexpr int kRepeats = 10;

namespace colour {
constexpr uint32_t kRed = 0xFF0000, kYellow = 0xFFFF00, kGreen = 0x008000, kWhite = 0xFFFFFF;
constexpr uint32_t kSilver = 0xC0C0C0, kBlack = 0x000000, kFuchsia = 0xFF00FF;
constexpr uint32_t kSky = 0x0080C0, kPink = 0xFF80FF;
}  // namespace colour

void frame(Game& g, int ms) {
  g.host.frame();
  if (ms > 0) g.host.pause(ms);
}

// The map background stretched over the picture, the last shown picture over it.
void scene_redraw(Game& g) {
  Canvas& cg = g.f.cg.canvas;
  cg.stretch_from(g.f.haikei.canvas, kSprite, kBox);
  cg.stretch_from(g.cg_sprite, kSprite, kBox, true, g.cg_sprite_key);
}

// The picture filled with one colour, then the scene again.
void picture_flash(Game& g, uint32_t rgb, int ms) {
  for (int i = 0; i < kRepeats; ++i) {
    g.f.cg.canvas.fill(kBox, rgb);
    frame(g, ms);
    scene_redraw(g);
    frame(g, ms);
  }
}

// A 10-pixel band at rows 190 - 20k .. 200 - 20k for each k in turn.
void band_sweep(Game& g, uint32_t rgb, int from, int to, int ms) {
  const int step = from <= to ? 1 : -1;
  for (int k = from;; k += step) {
    g.f.cg.canvas.fill(Rect{0, 190 - 20 * k, 200, 200 - 20 * k}, rgb);
    frame(g, ms);
    scene_redraw(g);
    frame(g, ms);
    if (k == to) break;
  }
}

void label_flash(Game& g, uint32_t rgb, int ms_on, int ms_off) {
  for (int i = 0; i < kRepeats; ++i) {
    g.f.my_l.color = rgb;
    g.f.moji_l.color = rgb;
    frame(g, ms_on);
    g.f.my_l.color = kMyLabelColour;
    g.f.moji_l.color = kMsgLabelColour;
    frame(g, ms_off);
  }
}

void partner_label_flash(Game& g, uint32_t rgb) {
  for (int i = 0; i < kRepeats; ++i) {
    g.f.nakama_l.color = rgb;
    frame(g, 10);
    g.f.nakama_l.color = kPartnerLabelColour;
    frame(g, 10);
  }
}

// "効果UP!!" and the four burst pictures k1..k4 over the scene.
void effect_up(Game& g) {
  add_msg(g, SJ("効果UP!!"));
  for (Picture* k : {&g.f.k1, &g.f.k2, &g.f.k3, &g.f.k4}) {
    const Canvas& src = k->canvas;
    g.fx_sprite.copy_top_left(src, src.width(), src.height());
    const uint32_t key = g.fx_sprite.pixel(0, g.fx_sprite.height() - 1);
    scene_redraw(g);
    g.f.cg.canvas.stretch_from(g.fx_sprite, Rect{0, 0, g.fx_sprite.width(), g.fx_sprite.height()}, kBox, true, key);
    frame(g, 3);
  }
  scene_redraw(g);
}

}  // namespace

void flash(Game& g, int32_t code) {
  switch (code) {
    case 0: return picture_flash(g, colour::kRed, 1);
    case 1: return picture_flash(g, colour::kYellow, 1);
    case 2: return band_sweep(g, colour::kSky, 0, 9, 1);
    case 3: return label_flash(g, colour::kRed, 2, 2);
    case 4: return label_flash(g, colour::kYellow, 2, 2);
    case 5: return label_flash(g, colour::kSky, 3, 2);
    case 8: return picture_flash(g, colour::kGreen, 1);
    case 9: return label_flash(g, colour::kGreen, 2, 2);
    case 10: return effect_up(g);
    case 11: return add_msg(g, SJ("効果DOWN!!"));
    case 12: return label_flash(g, colour::kPink, 2, 2);
    case 13: return label_flash(g, colour::kSilver, 2, 2);
    case 14: return label_flash(g, colour::kWhite, 2, 2);
    case 15: return partner_label_flash(g, colour::kRed);
    case 16: return partner_label_flash(g, colour::kSky);
    case 17: return picture_flash(g, colour::kWhite, 1);
    case 18: return band_sweep(g, colour::kFuchsia, 10, 1, 0);
    case 19: return band_sweep(g, colour::kFuchsia, 0, 9, 0);
    case 20: return label_flash(g, colour::kBlack, 0, 0);
    default: return;
  }
}

}  // namespace holon
