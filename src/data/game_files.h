// Master data and save files: read into the game's state and written from it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/save_set.h"
#include "form/line_list.h"

namespace holon {

struct GameState;

// The line lists of the eight save files: kept from the load to the write at exit, so lines a
// file holds beyond what the game uses are written back unchanged.
struct SaveLists {
  LineList my, my_item, my_magic, my_extra, my_waza, map_clear, my_item_a, my_job;
};

// Every file is read or written through `files`.
// Reads enemy, magic, extra, item and map .dat of `dat_dir` through `list`, storing each value as
// it is read: a failure leaves the earlier values in place.
void load_master_data(GameState& s, LineList& list, Files& files, const std::filesystem::path& dat_dir);
// Reads the eight save files of `save_dir` (finishing or undoing an interrupted save first).
void load_save(GameState& s, SaveLists& saves, Files& files, const std::filesystem::path& save_dir);
// Reads the eight save files into their line lists without taking any value from them: for a new
// game, which replaces every saved value. A file that cannot be read leaves its list empty.
void read_save_lists(SaveLists& saves, Files& files, const std::filesystem::path& save_dir);
// Writes the eight save files as one save; `fault` fails a step for the tests.
void write_save(GameState& s, SaveLists& saves, Files& files, const std::filesystem::path& save_dir,
                const SaveFault& fault);
// The eight file names of a save, in their order.
std::vector<std::string> save_file_names();

}  // namespace holon
