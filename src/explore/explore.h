// Exploration: walking and the road events, the built-in land's events, street encounters.
#pragma once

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

}  // namespace holon
