// Item use: the OK action of the "ITEM USE" list, use_item with its closing steps, and the
// effects of every item kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace holon {

struct Game;

// OK on the item list: announces the item, uses it and, in battle, gives the enemy its turn.
void item_use_ok(Game& g, int32_t i);

// Applies item i (0..499) by its kind and number, then the closing steps: the item is used up
// (consumables and rebirth stones), an emptied category is listed again, the detail pane is
// rewritten and victory or death is settled.
void use_item(Game& g, int32_t i);

// What an item kind does before the closing steps: go on to them, or stop early (the item is
// kept and nothing else runs).
enum class After { Close, Stop };

After simple_item(Game& g, int32_t i, int32_t kind, int32_t v);  // every other kind
After status_item(Game& g, int32_t v);  // kind 23
After summon_item(Game& g, int32_t i, int32_t kind);  // kinds 201..203
// Music, the magic command, keepsakes, rebirth stones, game software, the maker's page,
// equipment, partners and lands. False for a kind that is none of these.
bool is_special_kind(int32_t kind);
After special_item(Game& g, int32_t i, int32_t kind, int32_t v);

// The maker's web page that its item opens: a build setting, used only when it is a plain
// http or https address.
const std::string& maker_page();
// The piece of music (file name without ".mid" in dat/) of music number v, or nullptr.
const char* music_piece(int32_t v);
bool web_address_ok(std::string_view url);

}  // namespace holon
