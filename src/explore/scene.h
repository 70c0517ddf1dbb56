// Helpers the exploration handlers share: the panel states of the road, the flip-in of a
// visitor's portrait, and bounded item draws.
#pragma once

#include <cstdint>
#include <string>

#include "state/game_state.h"

namespace holon {

struct Game;

// The four side buttons of the exploration panel: move_b, boss_b, store_b, item_b.
void enable_side_buttons(Game& g, bool on);
// A chest or a stranger waits: main_com shown, side buttons disabled, walk_b reads "無視する".
void wait_on_road(Game& g);
// Back to roaming: main_com shown, side buttons enabled, walk_b reads "歩く", repaint.
void back_to_roaming(Game& g);

// Runs the body of a road handler. When an error (a missing picture, say) stops it while no
// command panel is left to press and no battle is on, the exploration panel is shown again
// before the error goes on to its error box: the player is never stranded.
void never_stranded(Game& g, void (*body)(Game&));

// Loads cg/<file> into the hidden picture guest and turns it in over the map background,
// from its top-left source x source square.
void flip_in(Game& g, const std::string& file, int source);

}  // namespace holon
