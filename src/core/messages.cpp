/*
 * Puts text on the message line and holds it for kMsgWait inside the call, so messages shown in a
 * row play one after another; also passes chance requests to the game's generator.
 */
#include "core/core.h"
#include "core/game.h"

namespace holon {

void show_msg(Game& g, const std::string& text) {
  g.f.moji_l.caption = text;
  g.host.repaint();
  g.host.pause(kMsgWait);
}

void show_msg_battle(Game& g, const std::string& text) {
  g.f.moji_l.caption = text;
  // Outside battle the text only shows once the handler returns to the event loop.
  if (!g.f.e_state_box.visible) return;
  g.host.repaint();
  g.host.pause(kMsgWait);
}

void add_msg(Game& g, const std::string& text) {
  // The break is added even to an empty caption, which then begins with a blank line.
  g.f.moji_l.caption += '\r';
  g.f.moji_l.caption += text;
  g.host.repaint();
  g.host.pause(kMsgWait);
}

int32_t rnd(Game& g, int32_t n) { return g.rng.rnd(n); }

std::optional<int32_t> draw_item(Game& g, int32_t lo_kind, int32_t hi_kind) {
  const GameState& s = g.s;
  const auto fits = [&](int32_t i) {
    const int32_t kind = at(s.item_kind, i);
    return !at(s.item_name, i).empty() && kind >= lo_kind && kind <= hi_kind;
  };
  bool any = false;
  for (int32_t i = 0; i < 499 && !any; ++i) any = fits(i);
  if (!any) return std::nullopt;
  // Redrawing until an item fits gives each fitting item the same chance.
  for (int k = 0; k < kDrawBound; ++k) {
    const int32_t i = rnd(g, 499);
    if (fits(i)) return i;
  }
  return std::nullopt;
}

void seed_random(Game& g, int64_t seconds) { g.rng.seed(seconds); }

}  // namespace holon
