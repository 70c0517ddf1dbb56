// Exploration: walking and the road events, the built-in land's events, street encounters,
// travel and the boss.
#pragma once

#include <cstdint>

namespace holon {

struct Game;

void walk_bClick(Game& g);
void land_event(Game& g);

// Street encounters: the waiting chest, strangers, the colour question, yes and no.
void check_bClick(Game& g);
void sasou_bClick(Game& g);
void sasou2Click(Game& g);
void sasou3Click(Game& g);
void sasou4Click(Game& g);
void BitBtn1Click(Game& g);  // "赤"
void BitBtn2Click(Game& g);  // "青"
void BitBtn3Click(Game& g);  // "黄"
void BitBtn5Click(Game& g);  // "はい"
void BitBtn6Click(Game& g);  // "いいえ"

// Travel and the boss.
void move_bClick(Game& g);  // "移動"
void map_move(Game& g, int32_t m);  // OK in "MAP MOVE": travel to map m
void boss_bClick(Game& g);  // "ボス"
void BitBtn11Click(Game& g);  // "戻る" of the buildings panel

}  // namespace holon
