// Master data and save files.
#pragma once

namespace holon {

struct Game;

void load_master_data(Game& g);
void load_save(Game& g);
void write_save(Game& g);
void load_game_files(Game& g);

}  // namespace holon
