/*
 * Keeps picture trouble from stopping a battle by turning a GameError into an error box, and works
 * out the bonus that damage.cpp adds for the weapon and subtracts for the mantle.
 */
#include "battle/battle_util.h"

#include "battle/battle.h"
#include "core/core.h"
#include "core/game.h"
#include "form/game_error.h"
#include "text/sjis.h"

namespace holon {

void battle_cg(Game& g, const std::string& file_name) {
  try {
    show_cg(g, file_name);
  } catch (const GameError& e) {
    g.host.error_box(e.text());
  }
}

void battle_map_cg(Game& g) {
  try {
    show_map_cg(g);
  } catch (const GameError& e) {
    g.host.error_box(e.text());
  }
}

void show_partner(Game& g) {
  Picture& p = g.f.nakama_cg2;
  try {
    p.canvas.load(g.cgfile("nakama" + dec(g.s.my_nakama) + ".bmp"), g.pictures);
  } catch (const GameError& e) {
    g.host.error_box(e.text());
    // After a failed load the portrait still needs a surface, so a black square is shown instead.
    p.canvas.resize(64, 64, clr::kBlack);
  }
  p.visible = true;
}

void hide_partner(Game& g) { g.f.nakama_cg2.visible = false; }

int32_t gear_bonus(const GameState& s, int32_t item) {
  if (item == 0) return 0;
  // Polish 10 and strength 4 give 10 / 3 + 4 = 7.
  return at(s.my_item, item) / 3 + at(s.item_value, item);
}

}  // namespace holon
