// Helpers shared by the battle's files: bounded table writes, bounded item draws, the partner's
// picture, pictures that must not stop a battle, and the hand-over to the skill effects.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/game_state.h"

namespace holon {

struct Game;

// Shows a picture of cg/ zoomed in, or the map background. A missing or unreadable file shows
// its error box and the battle goes on: a bad picture never leaves the player without a panel.
void battle_cg(Game& g, const std::string& file_name);
void battle_map_cg(Game& g);

// The partner's portrait in nakama_cg2 ("nakama<N>.bmp"), and hiding it.
void show_partner(Game& g);
void hide_partner(Game& g);

// Weapon and mantle bonus: polish / 3 + strength, 0 without the item.
int32_t gear_bonus(const GameState& s, int32_t item);

// The enemy's skill `code` (0..41); an unknown code does nothing.
void enemy_skill(Game& g, int32_t code);

// The death branch of check_victory.
void death_check(Game& g);

}  // namespace holon
