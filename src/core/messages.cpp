#include "core/game.h"
#include "core/core.h"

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
  g.f.moji_l.caption += '\r';
  g.f.moji_l.caption += text;
  g.host.repaint();
  g.host.pause(kMsgWait);
}

int32_t rnd(Game& g, int32_t n) { return g.rng.rnd(n); }

void seed_random(Game& g, int64_t seconds) { g.rng.seed(seconds); }

}  // namespace holon
