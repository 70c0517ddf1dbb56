// What every rule uses: the status panel, messages, chance, pictures, the score, and the game's
// file names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace holon {

struct Game;

// The master data and the save of the game's folders, through the game's line lists.
void load_master_data(Game& g);
void load_save(Game& g);
void read_save_lists(Game& g);
void write_save(Game& g);
void load_game_files(Game& g);  // master data, then the save

// Status panel.
void refresh_status(Game& g);
void Timer1Timer(Game& g);

// Message line (texts are CP932).
void show_msg(Game& g, const std::string& text);
void show_msg_battle(Game& g, const std::string& text);
void add_msg(Game& g, const std::string& text);
inline constexpr int kMsgWait = 700;

// Chance.
int32_t rnd(Game& g, int32_t n);
void seed_random(Game& g, int64_t seconds);
// How many draws a search that the rules leave unbounded may make before it gives up.
inline constexpr int kDrawBound = 10000;
// A random named item whose kind lies in lo..hi: draws rnd(499) until one comes up. When items
// 0..498 hold none, nothing is drawn; after kDrawBound fruitless draws it gives up. Either way
// the answer is nothing (the caller then gives nothing).
std::optional<int32_t> draw_item(Game& g, int32_t lo_kind, int32_t hi_kind);

// Pictures (file names are CP932, as the data files give them).
void show_cg(Game& g, const std::string& file_name);
void show_map_cg(Game& g);
// A 64 x 64 picture of cg/ (a fixed UTF-8 name: a building, the travel screen) loaded into the
// background and drawn over the whole picture box, as the map is.
void show_background(Game& g, const std::string& file_utf8);

// Score and warrior rank.
int32_t compute_point(const Game& g);
const std::string& rank_title(int32_t point);
int32_t collected_count(const Game& g);  // items with my_item_a = 1
int32_t named_item_count(const Game& g);  // items with a name
void Timer4Timer(Game& g);
void BitBtn7Click(Game& g);  // "ステータス"

// A file name of the game (CP932) as a path part on this system.
std::string file_part(const std::string& cp932_name);
// The file `cp932_name` (a name from the data files) in the program's folder `folder` ("cg",
// "dat"). A name that would leave the folder (a separator or "..") is refused like a missing
// file: GameError "cannot open".
std::filesystem::path file_in(const Game& g, const char* folder, const std::string& cp932_name);

}  // namespace holon
