/*
 * Loads the master data through a temporary game and keeps a copy of its record. Later calls
 * return that same record, whatever folder they pass.
 */
#include "loaded_master.h"
#include "core/core.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/game.h"
#include "data/game_files.h"
#include "form/game_error.h"
#include "fuzz_game.h"
#include "text/sjis.h"

namespace holon::fuzz {

const GameState& loaded_master(GameFolder& folder) {
  static const GameState loaded = [&] {
    QuietHost host;
    SeededRng rng(1);
    auto g = std::make_unique<Game>(host, rng, GameFolders::portable(folder.dir()), folder.files());
    try {
      load_master_data(*g);
    } catch (const GameError& e) {
      std::fprintf(stderr, "holon fuzz: the seed folder's master data does not load: %s\n", to_utf8(e.text()).c_str());
      std::abort();
    }
    // Done after the load, in the same order as the master data target.
    reset_state(g->s);
    return g->s;
  }();
  return loaded;
}

}  // namespace holon::fuzz
