// holon-sim: plays new games headless through the real handlers with a player that plays like a
// person (tools/sim/player.h), and measures per map how far it got: walks, victories, deaths,
// levels, the boss, the HP an ordinary fight costs, the purse and what it bought, and the items
// collected.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace holon {

inline constexpr int kSimMaps = 12;  // maps 0..11: the main road and the hidden maps

// Who plays: the careful player who knows the game, or a first-time player who uses only what
// the first screens offer (walk, flick, ordinary chests, the cheapest room, flight, the boss).
enum class SimStyle { Careful, Newcomer };

struct SimOptions {
  std::filesystem::path dir;  // the game folder (dat/, cg/)
  int64_t seed = 1;
  long long steps = 300000;  // presses per run
  int runs = 1;  // seeds seed, seed+1, ...
  int max_deaths = 500;
  SimStyle style = SimStyle::Careful;
  int jobs = 1;  // runs played at once, each on its own thread (parse_sim_args: the machine's cores)
};

struct MapStats {
  bool reached = false;
  long long walks = 0, won = 0, deaths = 0;
  int lv_arrival = 0, lv_boss = 0;  // level on arrival; at the last boss fight (0: none)
  int boss_tries = 0;
  bool boss_won = false;
  int gold_arrival = 0, ark_arrival = 0;
  long long steps_arrival = 0;  // presses made before arriving
  long long steps_clear = 0;  // presses made when the boss first fell (0: not yet)
  long long steps_leave = 0;  // presses made when the player first travelled on (0: not yet)
  long long fights = 0;  // ordinary battles ended (won, lost or fled)
  long long hp_lost_pct = 0;  // the HP they cost, in % of the maximum HP, summed
  long long spent = 0;  // yen paid for the shop, the inn and strangers
  long long stars = 0, lands = 0;  // stars got, lands bought
  int items = 0;  // distinct items owned so far (when leaving the map)
};

struct SimRun {
  int64_t seed = 0;
  std::array<MapStats, kSimMaps> maps{};
  std::array<std::string, kSimMaps> map_names{};  // UTF-8
  long long steps = 0;
  int errors = 0;
  std::string first_error;  // UTF-8
  std::string stop;  // why the run ended
  int final_lv = 0, final_map = 0;
  int collected = 0, collectable = 0;  // distinct named items owned at some time / named items
};

// Plays one new game with `seed` for at most `steps` presses or `max_deaths` deaths.
SimRun simulate(const std::filesystem::path& dir, int64_t seed, long long steps, int max_deaths,
                SimStyle style = SimStyle::Careful);

// Plays the seeds opt.seed .. opt.seed + opt.runs - 1 on opt.jobs threads, each run with its own
// game, host and random source, and returns them in seed order: the result does not depend on
// opt.jobs. `done`, if given, is called once per run in seed order, one call at a time, as soon
// as that run and all before it have ended (progress lines come out as with one thread).
std::vector<SimRun> simulate_seeds(const SimOptions& opt, const std::function<void(const SimRun&)>& done = {});

// The machine's cores, at least 1: the default of --jobs.
int default_sim_jobs();

// The table of one run, or per map median [min..max] over several.
std::string sim_report(const std::vector<SimRun>& runs);

// Parses the command line (without argv[0]); nullopt and a message on error.
std::optional<SimOptions> parse_sim_args(int argc, const char* const* argv, std::string* error);

}  // namespace holon
