// The game record with the seed folder's master data loaded, made once per process, so a target
// that fuzzes another file starts every run from the same loaded tables.
#pragma once

#include "state/game_state.h"

namespace holon::fuzz {

class GameFolder;

// The master data of the folder loaded into a new-game record (reset_state). Aborts when the
// seed folder's own data does not load.
const GameState& loaded_master(GameFolder& folder);

}  // namespace holon::fuzz
