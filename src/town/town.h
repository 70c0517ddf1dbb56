// The town: "たてもの" opens the buildings panel; the OK actions of the inn (room r), the
// library (book b), the shop (record r), the merchant (item i) and the land shop (item i).
#pragma once

#include <cstdint>

namespace holon {

struct Game;
struct GameState;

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
