// holon-soak: a long run of the random player (soak/random_play.h) through holon-play's session,
// in sittings that each end with the save and continue it, on a private copy of a game folder.
// It stops at the first fault: an error box, an "unknown" line, a sitting that did not save or a
// save that did not load back, a clamped value out of its range, or a command that never returns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holon {

struct GameState;

struct SoakOptions {
  std::filesystem::path game;  // the game folder played (dat/, cg/): copied, never written
  std::filesystem::path work;  // where the private copy is made; empty: /dev/shm if there, else the temp folder
  long long commands = 10'000'000;  // random commands over the whole run
  int sittings = 6;  // the commands split evenly
  int64_t seed = 1;
  long long check_every = 1000;  // random commands between checks of the clamped values
  int progress_seconds = 10;  // between progress lines (0: none)
  int stall_seconds = 60;  // a command still running after this long is a hang
  std::vector<std::string_view> mix;  // the commands picked from; empty: the random player's
  std::function<void(GameState&)> before_check;  // tests: may put a value out of range
};

struct SoakReport {
  bool ok = false;
  std::string failure;  // what failed, where, and the last commands and events (UTF-8)
  long long commands = 0;  // random commands played
  long long lines = 0;  // script lines played (the commands, refreshes, openings and closings)
  int sittings = 0;  // sittings ended
  long long walks = 0, battles = 0, victories = 0, deaths = 0;
  long long chapters = 0, pages = 0;  // story windows shown, story pages shown
  long long saves = 0, reloads = 0;  // sittings closed with the autosave box; saves continued
  int level = 0, map = 0, maps_cleared = 0;  // where the game stood at the last save
  int32_t play_time = 0, point = 0;  // its play time and score then
  double wall_seconds = 0, cpu_seconds = 0;
  long long peak_rss_kib = 0;
};

// Plays the run; progress lines go to `progress` as it goes.
SoakReport run_soak(const SoakOptions& opt, std::ostream& progress);

// The report's closing lines.
std::string soak_summary(const SoakReport& r);

// The first value the status refresh clamps that is out of its range, as "my_hp -1 not in 0..50";
// empty when all are in range.
std::string clamped_value_out_of_range(const GameState& s);

// Parses the command line (without argv[0]); nullopt and a message on error.
std::optional<SoakOptions> parse_soak_args(int argc, const char* const* argv, std::string* error);

}  // namespace holon
