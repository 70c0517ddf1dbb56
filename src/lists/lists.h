// The list panel: its filling by mode, the detail pane of the chosen row, and the buttons that
// open it (magic, skills, items and gear, the buildings of the town).
#pragma once

#include <cstdint>

namespace holon {

struct Game;

void fill_list(Game& g, int32_t number);

void b2Click(Game& g);  // "マジック"
void b3Click(Game& g);  // "とくしゅ"
void item_bClick(Game& g);  // both "ITEM･仲間"
void Button11Click(Game& g);
void rea_bClick(Game& g);
void wepon_bClick(Game& g);
void md_bClick(Game& g);
void nakama_bClick(Game& g);
void tochi_bClick(Game& g);
void job_bClick(Game& g);
void BitBtn10Click(Game& g);  // "やどや"
void BitBtn8Click(Game& g);  // "図書館"
void BitBtn9Click(Game& g);  // "道具屋"
void tochiya_bClick(Game& g);  // "土地屋"
void Button8Click(Game& g);  // CANCEL of the list panel and the item panel

// The detail pane of the chosen row (sets sel_no), run by presses on the list.
void show_detail(Game& g);
void listMouseDown(Game& g);

}  // namespace holon
