/*
 * Binds the data layer's loaders and writers to one Game, handing each the state, line lists, file
 * access and folder it needs; the overloads differ only in their parameters.
 */
#include "data/game_files.h"
#include "core/core.h"
#include "core/game.h"

namespace holon {

void load_master_data(Game& g) { load_master_data(g.s, g.data_list, g.files, g.folders.data / "dat"); }

void load_save(Game& g) { load_save(g.s, g.saves, g.files, g.folders.saves); }

void read_save_lists(Game& g) { read_save_lists(g.saves, g.files, g.folders.saves); }

void write_save(Game& g) { write_save(g.s, g.saves, g.files, g.folders.saves, g.save_fault); }

void load_game_files(Game& g) {
  load_master_data(g);
  load_save(g);
}

}  // namespace holon
