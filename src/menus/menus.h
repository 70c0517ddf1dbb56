// The list panel and its modes, its openers, and the effects of magic and special skills.
#pragma once

#include <cstdint>

namespace holon {

struct Game;
struct GameState;

void fill_list(Game& g, int32_t number);

void b2Click(Game& g);      // "マジック"
void b3Click(Game& g);      // "とくしゅ"
void item_bClick(Game& g);  // both "ITEM･仲間"
void Button11Click(Game& g);
void rea_bClick(Game& g);
void wepon_bClick(Game& g);
void md_bClick(Game& g);
void nakama_bClick(Game& g);
void tochi_bClick(Game& g);
void job_bClick(Game& g);
void BitBtn10Click(Game& g);   // "やどや"
void BitBtn8Click(Game& g);    // "図書館"
void BitBtn9Click(Game& g);    // "道具屋"
void tochiya_bClick(Game& g);  // "土地屋"
void Button8Click(Game& g);    // CANCEL of the list panel and the item panel

// The detail pane of the chosen row (sets sel_no), run by presses on the list; OK of the panel.
void show_detail(Game& g);
void listMouseDown(Game& g);
void ok_bClick(Game& g);

// The effect of magic m and of special skill x in battle, with the ending they share: status,
// victory check, then the enemy's turn unless the partner's portrait is up (the partner acts).
void magic_effect(Game& g, int32_t m);
void extra_effect(Game& g, int32_t x);

// The town: "たてもの" opens the buildings panel; the OK actions of the inn (room r), the
// library (book b), the shop (record r), the merchant (item i) and the land shop (item i).
void store_bClick(Game& g);
void stay_inn(Game& g, int32_t r);
void study_book(Game& g, int32_t b);
// Whether the reader meets book b's requirements, and whether the game counts it as read (both
// false for a book beyond the twelfth).
bool book_readable(const GameState& s, int32_t b);
bool book_was_read(const GameState& s, int32_t b);
void buy_goods(Game& g, int32_t r);
void sell_item(Game& g, int32_t i);
void buy_land(Game& g, int32_t i);

}  // namespace holon
