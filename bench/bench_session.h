// A game folder written once per benchmark run, and a game on it loaded as the window does at
// start-up, with the recording host (no pauses are waited).
#pragma once

#include <filesystem>

#include "core/game.h"
#include "core/rng.h"
#include "testing/recording_host.h"

namespace holon::bench {

// holon-testdata's folder, in the temporary folder until the program ends.
const std::filesystem::path& game_folder();

struct Session {
  explicit Session(int64_t seed = 1);
  RecordingHost host;
  SeededRng rng;
  Game g;
};

}  // namespace holon::bench
