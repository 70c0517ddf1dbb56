// The battle: encounter set-up, the player's commands, damage and effects, the enemy's turn,
// victory and rewards, level-up, the partner's action, death, and the effects of magic and special
// skills.
#pragma once

#include <cstdint>

namespace holon {

struct Game;

// Encounter set-up. index 0: a random enemy of the current map (or its boss or Extra enemy,
// by the flags); any other value: that enemy number.
void start_battle(Game& g, int32_t index);

// Player commands and the end of a battle.
void BitBtn4Click(Game& g);  // "でこぴん"
void b5Click(Game& g);  // "何もしない"
void BitBtn12Click(Game& g);  // "にげる"
void end_battle(Game& g);

// Damage, statuses and screen effects.
void deal_damage(Game& g, int32_t power);
void take_damage(Game& g, int32_t power);
void flash(Game& g, int32_t code);

// The enemy's turn.
void enemy_turn(Game& g);
int32_t pick_action(Game& g, int32_t a5, int32_t a4, int32_t a3, int32_t a2, int32_t a1);

// Victory (and, through it, death), finds and level-up.
void check_victory(Game& g);
bool random_find(Game& g);
void level_up(Game& g);

// The partner's action and the start of the player's turn.
void partner_turn(Game& g);

// The effect of magic m and of special skill x in battle, with the ending they share: status,
// victory check, then the enemy's turn unless the partner's portrait is up (the partner acts).
void magic_effect(Game& g, int32_t m);
void extra_effect(Game& g, int32_t x);

}  // namespace holon
