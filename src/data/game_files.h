// Master data and save files.
#pragma once

#include <string>
#include <vector>

namespace holon {

struct Game;

void load_master_data(Game& g);
void load_save(Game& g);
// Reads the eight save files into their line lists without taking any value from them: for a new
// game, which replaces every saved value. A file that cannot be read leaves its list empty.
void read_save_lists(Game& g);
void write_save(Game& g);
void load_game_files(Game& g);
// The eight file names of a save, in their order.
std::vector<std::string> save_file_names();

}  // namespace holon
